#pragma once
// One of the store's two side switches: enabled, it makes its side the one
// the store edits.

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/session/session_choices.h"

namespace game {

class CheckBoxEnable : public engine::Component {
public:
  // True while the left side (player 1) is edited; the store opens on it.
  static bool& ischecksides(engine::World& world) { return SessionChoices::of(world).storeEditsLeft; }

  bool ischeckSide = false;  // true on the player-1 switch

  void fields(engine::FieldVisitor& v) override { v("ischeckSide", ischeckSide); }

protected:
  void onEnable() override;
};

}  // namespace game
