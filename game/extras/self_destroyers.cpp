#include "game/extras/self_destroyers.h"

#include "engine/core/world.h"

namespace game {

// Enabled again later, the first request still stands, so the object goes on time.
void DestroyStarParticles::onEnable() { world().destroy(gameObject(), Lifetime); }

void DestroySelf::onEnable() { world().destroy(gameObject(), Lifetime); }

}  // namespace game
