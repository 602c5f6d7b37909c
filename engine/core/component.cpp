#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

World& Component::world() const { return *gameObject_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed when the world is told; without an object or world, only the flag
  // changes.
  if (World* w = gameObject_ ? gameObject_->world() : nullptr) w->componentEnabledChanged(*this);
}

RoutineId Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(RoutineId id) { world().stopRoutine(*this, id); }

void Component::stopAllRoutines() { world().stopRoutinesOf(*this); }

void Component::invoke(std::string_view operation, double seconds) { world().invoke(*this, operation, seconds); }

void Component::cancelInvoke(std::string_view operation) { world().cancelInvoke(*this, operation); }

void Component::cancelAllInvokes() { world().cancelInvoke(*this, {}); }

bool Component::isInvoking(std::string_view operation) const { return world().isInvoking(*this, operation); }

}  // namespace engine
