#pragma once
// The backdrop of the fight: one picture per gameplay background number (the
// chapter), with the decoration groups that belong to the first two.

#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/draw/picture.h"
#include "game/session/session_choices.h"

namespace game {

class ChangGamePlayBG : public engine::Component {
public:
  static int& selBg(engine::World& world) { return SessionChoices::of(world).background; }
  // The enabled backdrop, if any.
  static ChangGamePlayBG* inst(engine::World& world) { return world.singleton<ChangGamePlayBG>().get(); }

  std::vector<engine::AssetRef<engine::Picture>> bgImg;  // by background number
  engine::Ref<engine::GameObject> fliesPart;

  void fields(engine::FieldVisitor& v) override { v("bgImg", bgImg)("fliesPart", fliesPart); }

  // Shows the picture and decorations of the current background number.
  void changeBg();

protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
