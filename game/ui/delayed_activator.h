#pragma once
// The one delayed activator of a world: switches scene objects on or off once
// a delay of real time has passed since the request, so switches go on while
// the game is paused. It is made on first use as an object that outlives
// scene loads.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

struct ActivatorEntry {
  float startTime = 0;                          // real time of the request
  engine::Ref<engine::GameObject> switchedObject;  // weak: a switch of a destroyed object is dropped
  float delay = 0;
  bool value = false;
};

class DelayedActivator : public engine::Component {
public:
  // The world's activator, made when there is none.
  static DelayedActivator& Instance(engine::World& world);

  std::vector<ActivatorEntry> entries;

  // Strictly after `delay`: a delay of 0 switches in the next frame.
  void SetActiveAfter(engine::GameObject& object, bool value, float delay);

protected:
  void update() override;
};

// The switches of the world's activator, reached from the object switched.
struct DelayedActivatorExtensions {
  static void SetActiveAfter(engine::GameObject& object, bool value, float delay);
};

}  // namespace game
