#pragma once
// The tutorial's stage: its level is built at once when the scene starts and
// the player's fighter is handed to the tutorial's scripted driver.

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "game/core/arena_settings.h"
#include "game/core/level.h"

namespace game {

class TutorialFight : public engine::Component {
public:
  engine::AssetRef<Level> level;
  engine::AssetRef<ArenaSettings> arena;

  void fields(engine::FieldVisitor& v) override { v("level", level)("arena", arena); }

protected:
  void start() override;
};

}  // namespace game
