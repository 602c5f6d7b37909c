#pragma once
// The click of the interface: every button or toggle that takes a click
// plays the same sound, so no screen has to bind it button by button.

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "game/effects/sound.h"

namespace game {

class ClickSound : public engine::Component {
public:
  engine::AssetRef<Sound> sound;

  void fields(engine::FieldVisitor& v) override { v("sound", sound); }

protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
