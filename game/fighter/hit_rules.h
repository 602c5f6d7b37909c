#pragma once
// What hands, head-butts and weapons share when something enters their zone.

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace game {

class Character;

// An intact helmet of another fighter than `attacker` takes the blow, struck
// itself or over the head it wears: it loses a part and the blow stops there.
bool DamageHelmet(engine::Collider& struck, const Character* attacker);

// The fighter whose head was struck, unless it is the attacker's own; null
// for anything but a head.
Character* StruckFighter(engine::Collider& struck, const Character* attacker);

// How a blow throws the victim's head: a push that acts over the next physics
// step (hands and head-butts scale the striking body's speed), or a kick that
// changes its velocity at once (weapons). It notes the speed it gives the head
// as the victim's LastBlowSpeed.
enum class HeadBlow { Push, Kick };
void ThrowHead(Character& victim, engine::Vec2 blow, HeadBlow how);

}  // namespace game
