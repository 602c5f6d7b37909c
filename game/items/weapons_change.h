#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

// Shows the first of its weapons and hides the others.
class WeaponsChange : public engine::Component {
public:
  // The index shown; nothing changes it, so the first weapon is the one.
  struct Shared {
    int weaponsCount = 0;
  };
  static int& weaponsCount(engine::World& world) { return world.service<Shared>().weaponsCount; }

  std::vector<engine::Ref<engine::GameObject>> allWeapons;

  void fields(engine::FieldVisitor& v) override { v("allWeapons", allWeapons); }

protected:
  void onEnable() override;
};

}  // namespace game
