#pragma once
// The vibration switch of the settings screen: whether a knockout shakes the
// device (KnockoutVibration reads it), stored at once and shown as it is
// stored. Never switched, it is on.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class VibrationToggle : public engine::Component {
public:
  engine::Ref<engine::GameObject> onPicture, offPicture;

  void fields(engine::FieldVisitor& v) override { v("onPicture", onPicture)("offPicture", offPicture); }

  void OnValueChanged(bool value);

protected:
  void onEnable() override;

private:
  void show(bool on);
};

}  // namespace game
