#include "game/core/ring_out.h"

#include "engine/core/world.h"
#include "game/fighter/character.h"

namespace game {

void RingOut::awake() { arena_ = getComponent<Arena>(); }

void RingOut::fixedUpdate() {
  if (!arena_) return;
  const Arena::FloorSpan& floor = arena_->floorSpan();
  for (Character* fighter : gameObject().getComponentsInChildren<Character>()) {
    if (fighter->IsKnockedOut || fighter->IsBeingRevived || !fighter->Rigidbody) continue;
    const engine::Vec2 at = fighter->Rigidbody->position();
    if (IsOut(at.x, at.y - Arena::FootDepth(*fighter), floor)) {
      fighter->LastKnockoutCause = KnockoutCause::RingOut;
      fighter->Knockout();
    }
  }
}

}  // namespace game
