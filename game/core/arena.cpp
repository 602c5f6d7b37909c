#include "game/core/arena.h"

#include <algorithm>
#include <limits>

#include "engine/draw/sprite.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "game/core/level_loader.h"
#include "game/session/session_choices.h"
#include "game/fighter/character.h"
#include "game/fighter/ragdoll_bone.h"
#include "game/items/character_dresser.h"
#include "game/items/character_factory.h"

namespace game {

namespace {

constexpr size_t RopeEndBone = 32;
constexpr size_t ThrowingWeaponHolder = 5;  // the fighter's child that carries it
const engine::Vec2 RopeTieAnchor{5.028492e-8f, -0.2782609f};
constexpr float RopeTieDistance = 0.005f;
constexpr float SpawnClearance = 0.02f;  // the feet just above the floor

// Gives null for a negative or too large index instead of reading out of range. The entry found
// may itself be an empty reference, so callers test both.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

// A capsule offset of 0.1 and height of 2 put the bottom at 0.1 - 1 = -0.9; at a world scale of
// 1.5 the depth is 1.35. The absolute value keeps the depth right for a fighter with a negative
// scale. Without a capsule the origin itself counts as the feet.
float Arena::FootDepth(const Character& fighter) {
  const engine::CapsuleCollider* capsule = fighter.capsuleCollider;
  if (!capsule) return 0;
  const float localBottom = capsule->offset().y - capsule->size().y / 2;
  return -localBottom * std::abs(fighter.transform().lossyScale().y);
}

void Arena::awake() {
  characterFactory = world().findObjectOfType<CharacterFactory>();
  fitFloor();
}

void Arena::fitFloor() {
  const int background = SessionChoices::of(world()).background;
  auto* floor = getComponent<engine::EdgeCollider>();
  const float offset = background == 1 ? NightFloorOffset : FloorOffset;
  if (floor) floor->setOffset({0, offset});
  if (floorPicture) floorPicture->transform().setLocalPosition({0, offset, 0});
  if (background < 2) return;
  if (floor) floor->setEnabled(false);
  if (floorPicture) floorPicture->setActive(false);
  auto* platform = entry(platforms, background);
  if (!platform || !*platform) {
    engine::log::error("Arena \"", gameObject().name(), "\": no platform for background ", background);
    return;
  }
  (*platform)->setActive(true);
}

void Arena::onEnable() {
  startRoutine(waitfordelay());
  Shared& s = shared(world());
  s.st_shuriken = nullptr;
  const int weapon = SessionChoices::of(world()).store.selectWeaponNo;
  if (weapon == 0) return;
  auto* chosen = entry(gb_Shuriken, weapon);
  if (!chosen || !*chosen || !(*chosen)->isBuilt()) {
    engine::log::error("Arena \"", gameObject().name(), "\": no throwing weapon ", weapon);
    return;
  }
  const engine::GameObject& original = (*chosen)->root();
  s.st_shuriken =
      &world().instantiate(original, original.transform().localPosition(), original.transform().localRotation());
}

engine::Routine Arena::waitfordelay() {
  co_await engine::WaitSeconds{RopeDelay};
  // Read now: the loader publishes the level's flags after making the arena.
  if (SessionChoices::of(world()).level.ischeckRopeEnable) intializationRope();
}

void Arena::intializationRope() {
  if (!ropeRode || !ropeRode->isBuilt()) {
    engine::log::error("Arena \"", gameObject().name(), "\": a roped level without a rope");
    return;
  }
  startRoutine(waitforenemy());
  engine::GameObject& rope = world().instantiate(ropeRode->root(), &gameObject());
  shared(world()).ropeRodes = &rope;
  if (auto* place = entry(ropeRodpos, SessionChoices::of(world()).background); place && *place) {
    rope.transform().setLocalPosition((*place)->localPosition());
    rope.transform().setLocalRotation((*place)->localRotation());
  }
  bone1 = rope.getComponentInChildren<JointCreator>();
}

engine::Routine Arena::waitforenemy() {
  co_await engine::WaitSeconds{RopeDelay};
  engine::GameObject* enemy = LevelLoader::EnemyCharacter(world());
  // Bone 32 needs a list of at least 33, so a size of exactly 32 is refused too.
  if (!bone1 || bone1->allbones.size() <= RopeEndBone || !bone1->allbones[RopeEndBone]) {
    engine::log::error("Arena \"", gameObject().name(), "\": the rope has no bone ", RopeEndBone);
    co_return;
  }
  auto* tie = bone1->allbones[RopeEndBone]->getComponent<engine::DistanceJoint>();
  // The tie goes to the body of the enemy's first child, not of the enemy object, so an enemy
  // without children counts as nothing to tie to.
  auto* body = enemy && enemy->childCount() > 0 ? enemy->child(0)->getComponent<engine::Rigidbody>() : nullptr;
  if (!tie || !body) {
    engine::log::error("Arena \"", gameObject().name(), "\": the rope has nothing to tie or no enemy to tie to");
    co_return;
  }
  tie->setConnectedBody(body);
  tie->setAnchor({0, 0});
  tie->setConnectedAnchor(RopeTieAnchor);
  tie->setDistance(RopeTieDistance);
}

void Arena::LoadBackground(engine::Picture* background) {
  engine::GameObject& object = world().createObject("Background", &gameObject());
  auto& sprite = object.addComponent<engine::Sprite>();
  sprite.picture = background;
  sprite.sortingOrder = BackgroundSortingOrder;
  // A world position, so the picture sits at the world's origin wherever the arena stands.
  object.transform().setPosition({0, 0, 0});
}

void Arena::LoadWall(const WallData& wallData) {
  if (!wallData.wallTemplate || !wallData.wallTemplate->isBuilt()) {
    engine::log::error("Arena \"", gameObject().name(), "\": a wall without a template");
    return;
  }
  engine::GameObject& wall = world().instantiate(wallData.wallTemplate->root());
  shared(world()).walls.push_back(&wall);
  const bool right = wallData.side == Side::Right;
  (right ? rightWall_ : leftWall_) = true;
  if (const engine::Ref<engine::Transform>& spot = right ? rightWallSpawnPosition : leftWallSpawnPosition; spot) {
    wall.transform().setPosition(spot->position());
  }
  if (!right) wall.transform().setLocalScale({-1, 1, 1});
}

Character* Arena::LoadCharacter(CharacterData& characterData) {
  if (!characterFactory) {
    engine::log::error("Arena \"", gameObject().name(), "\": the scene has no CharacterFactory");
    return nullptr;
  }
  Character* fighter = characterFactory->Create(characterData);
  if (!fighter) return nullptr;
  engine::GameObject& object = fighter->gameObject();
  object.setParent(&gameObject(), true);
  const bool right = characterData.side == Side::Right;
  object.setName(right ? "RightFighter" : "LeftFighter");  // for scripts and the log
  if (const engine::Ref<engine::Transform>& spot = right ? rightCharacterSpawnPosition : leftCharacterSpawnPosition;
      spot) {
    const engine::Vec3 feet = spot->position();
    fighter->transform().setPosition({feet.x, feet.y + FootDepth(*fighter) + SpawnClearance, feet.z});
  }
  engine::GameObject* body = object.childCount() > 0 ? object.child(0) : nullptr;
  if (right) {
    if (body) body->setTag("Enemy");
    object.setTag("ParentEnemy");
  } else if (SessionChoices::of(world()).store.selectWeaponNo != 0) {
    Shared& s = shared(world());
    engine::GameObject* holder = object.childCount() > ThrowingWeaponHolder ? object.child(ThrowingWeaponHolder) : nullptr;
    if (s.st_shuriken && holder) {
      s.st_shuriken->setParent(holder, false);
      s.st_shuriken->transform().setLocalPosition({0, 0, 0});
      s.st_shuriken->transform().setLocalRotation(0);
      if (body) body->setTag("Player");
      s.ischeckplayerSide = true;
    }
  }
  CharacterDresser::Dress(world(), *fighter, characterData);
  return fighter;
}

// The arena's own edge comes first while enabled, then the first active platform; null means no
// floor is in use.
engine::GameObject* Arena::activeFloor() const {
  if (auto* floor = getComponent<engine::EdgeCollider>(); floor && floor->enabled()) return &gameObject();
  for (const auto& platform : platforms) {
    if (platform && platform->activeInHierarchy()) return platform.get();
  }
  return nullptr;
}

// The first call fixes the answer, so it must come after awake() has fitted the floor; a platform
// moved or switched later goes unseen.
const Arena::FloorSpan& Arena::floorSpan() const {
  if (!floorSpan_) floorSpan_ = measureFloor();
  return *floorSpan_;
}

Arena::FloorSpan Arena::measureFloor() const {
  constexpr float Far = std::numeric_limits<float>::max();
  // The limits start inside out, so the first point replaces all three: (-5, -0.9) and (5, -0.9)
  // give top -0.9, left -5, right 5. With no floor the span is returned like this, with left
  // greater than right.
  FloorSpan span{-Far, Far, -Far};
  engine::GameObject* floor = activeFloor();
  if (!floor) return span;
  for (engine::Collider* collider : floor->getComponents<engine::Collider>()) {
    if (!collider->enabled()) continue;
    for (const engine::ShapePiece& piece : collider->pieces()) {
      for (engine::Vec2 local : piece.points) {
        const engine::Vec2 p = floor->transform().transformPoint(local);
        span.top = std::max(span.top, p.y);
        span.left = std::min(span.left, p.x);
        span.right = std::max(span.right, p.x);
      }
    }
  }
  return span;
}

}  // namespace game
