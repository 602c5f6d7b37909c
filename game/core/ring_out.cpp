#include "game/core/ring_out.h"

#include "engine/core/world.h"
#include "game/fighter/character.h"

namespace game {

void RingOut::awake() { arena_ = getComponent<Arena>(); }

void RingOut::fixedUpdate() {
  if (!arena_) return;
  const Arena::FloorSpan& floor = arena_->floorSpan();
  // Fighters are the arena's own children (Arena::LoadCharacter): looking no
  // deeper spares a walk through every limb each step.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject& object = *gameObject().child(i);
    if (object.isDestroyRequested() || !object.activeInHierarchy()) continue;
    Character* fighter = object.getComponent<Character>();
    if (!fighter || fighter->IsKnockedOut || fighter->IsBeingRevived || !fighter->Rigidbody) continue;
    const engine::Vec2 at = fighter->Rigidbody->position();
    if (IsOut(at.x, at.y - Arena::FootDepth(*fighter), floor)) {
      fighter->LastKnockoutCause = KnockoutCause::RingOut;
      fighter->Knockout();
    }
  }
}

}  // namespace game
