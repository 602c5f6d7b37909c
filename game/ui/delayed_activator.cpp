#include "game/ui/delayed_activator.h"

#include "engine/core/game_object.h"

namespace game {

DelayedActivator& DelayedActivator::Instance(engine::World& world) {
  engine::Ref<DelayedActivator>& instance = world.singleton<DelayedActivator>();
  if (!instance) {
    engine::GameObject& object = world.createObject("DelayedActivator");
    world.dontDestroyOnLoad(object);
    instance = &object.addComponent<DelayedActivator>();
  }
  return *instance;
}

void DelayedActivator::SetActiveAfter(engine::GameObject& object, bool value, float delay) {
  entries.push_back({static_cast<float>(world().time().unscaledTime()), &object, delay, value});
}

void DelayedActivator::update() {
  const float now = static_cast<float>(world().time().unscaledTime());
  // From the last to the first, so of two falling due together the earlier request is applied last.
  for (size_t i = entries.size(); i-- > 0;) {
    const ActivatorEntry entry = entries[i];
    engine::GameObject* object = entry.switchedObject.get();
    const bool gone = !object || object->isDestroyRequested();
    if (!gone && !(now - entry.startTime > entry.delay)) continue;
    // Out of the list first: what the switch sets off may ask for more switches.
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (!gone) object->setActive(entry.value);
  }
}

void DelayedActivatorExtensions::SetActiveAfter(engine::GameObject& object, bool value, float delay) {
  DelayedActivator::Instance(*object.world()).SetActiveAfter(object, value, delay);
}

}  // namespace game
