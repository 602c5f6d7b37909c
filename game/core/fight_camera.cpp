#include "game/core/fight_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/arena.h"
#include "game/core/camera_direction.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"
#include "game/fighter/character.h"

namespace game {

namespace {

constexpr float SnapDistance = 1e-3f;  // closer than this to its target, the view stands on it

void grow(engine::Bounds& box, bool& any, const engine::Bounds& part) {
  if (!any) {
    box = part;
    any = true;
    return;
  }
  box.min = {std::min(box.min.x, part.min.x), std::min(box.min.y, part.min.y)};
  box.max = {std::max(box.max.x, part.max.x), std::max(box.max.y, part.max.y)};
}

bool isUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = object.parent(); o; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

// Eases `from` towards `to` by the share a time constant of `seconds` covers in `dt`.
CameraFraming ease(CameraFraming from, const CameraFraming& to, double dt, float seconds) {
  const float k = seconds > 0 ? static_cast<float>(1 - std::exp(-dt / seconds)) : 1.0f;
  from.centre = engine::lerp(from.centre, to.centre, k);
  from.orthographicSize += (to.orthographicSize - from.orthographicSize) * k;
  if (engine::Vec2::distance(from.centre, to.centre) < SnapDistance &&
      std::abs(from.orthographicSize - to.orthographicSize) < SnapDistance) {
    return to;
  }
  return from;
}

}  // namespace

bool FightCamera::fightersBox(engine::Bounds& box, engine::Bounds& ahead) {
  Arena* arena = world().findObjectOfTypeKept<Arena>();
  if (!arena || arena->gameObject().isDestroyRequested()) return false;
  if (partsOf_.get() != arena) {
    partsOf_ = arena;
    fighters_.clear();
    fighterParts_.clear();
    // Fighters are the arena's own children (Arena::LoadCharacter), dressed before the arena is first seen here.
    engine::GameObject& root = arena->gameObject();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
      Character* fighter = root.child(i)->getComponent<Character>();
      if (!fighter) continue;
      for (engine::Sprite* part : fighter->gameObject().getComponentsInChildren<engine::Sprite>(true)) {
        fighterParts_.emplace_back(part);
      }
      fighters_.push_back({fighter, fighterParts_.size()});
    }
  }
  // A fast fighter would outrun the ease: the framing looks as far ahead of
  // each as it will travel in the ease's time, on the screen's clock.
  const float lookAhead = world().time().timeScale() * settings->followSeconds;
  bool any = false, anyAhead = false;
  std::size_t next = 0;
  for (const FighterParts& group : fighters_) {
    engine::Bounds own;
    bool shows = false;
    for (; next < group.end; ++next) {
      const engine::Sprite* part = fighterParts_[next].get();
      // A helmet's part knocked loose falls away on its own.
      if (part && part->isActiveAndEnabled() && part->picture && isUnder(part->gameObject(), arena->gameObject())) {
        grow(own, shows, part->worldBounds());
      }
    }
    const Character* fighter = group.fighter.get();
    if (!shows || !fighter) continue;
    grow(box, any, own);
    const engine::Vec2 travel = fighter->Rigidbody ? fighter->Rigidbody->velocity() * lookAhead : engine::Vec2{};
    own.min = {own.min.x + std::min(travel.x, 0.0f), own.min.y + std::min(travel.y, 0.0f)};
    own.max = {own.max.x + std::max(travel.x, 0.0f), own.max.y + std::max(travel.y, 0.0f)};
    grow(ahead, anyAhead, own);
  }
  return any;
}

void FightCamera::awake() {
  camera_ = getComponent<engine::Camera>();
  const engine::Vec3 at = transform().position();
  cameraDepth_ = at.z;
  if (camera_) authored_ = {at.xy(), camera_->orthographicSize};
  current_ = authored_;
}

void FightCamera::onEnable() {
  Character::OnKnockedOut(world()).subscribe(this, [this](Character& victim) { onKnockedOut(victim); });
  MatchController::OnRoundStarted(world()).subscribe(this, [this] {
    if (knockout_.active) easingBack_ = true;
    knockout_ = {};
  });
  LevelLoader::OnLevelBuilt(world()).subscribe(this, [this] { snapToAuthored(); });
}

void FightCamera::onDisable() {
  Character::OnKnockedOut(world()).unsubscribe(this);
  MatchController::OnRoundStarted(world()).unsubscribe(this);
  LevelLoader::OnLevelBuilt(world()).unsubscribe(this);
}

void FightCamera::onKnockedOut(Character& victim) {
  if (knockout_.active) return;  // the round is decided by its first knockout
  knockout_ = {true, false, &victim, victim.HeadPosition().xy()};
}

void FightCamera::snapToAuthored() {
  partsOf_ = nullptr;  // a level built anew is listed anew
  knockout_ = {};
  easingBack_ = false;
  shakeAmplitude_ = 0;
  current_ = authored_;
  CameraDirection::of(world()).follow();
  place(current_);
}

engine::Bounds FightCamera::limits() const {
  if (backdrop && backdrop->picture) return backdrop->worldBounds();
  constexpr float Far = std::numeric_limits<float>::max() / 4;
  return {{-Far, -Far}, {Far, Far}};
}

CameraFraming FightCamera::followTarget(const engine::Bounds& fighters, float aspect,
                                        const engine::Bounds& bounds) const {
  CameraFraming preferred = authored_;
  if (knockout_.active) {
    preferred = {engine::lerp(authored_.centre, knockout_.at, settings->knockoutPull),
                 authored_.orthographicSize * settings->knockoutZoom};
  }
  const engine::Bounds padded{fighters.min - settings->margin, fighters.max + settings->margin};
  return FrameAround(padded, preferred, aspect, bounds);
}

engine::Vec2 FightCamera::shakeOffset() const {
  const float t = static_cast<float>(world().time().unscaledTime() - shakeStarted_);
  if (shakeAmplitude_ <= 0 || t >= settings->shakeSeconds) return {};
  const float fade = 1 - t / settings->shakeSeconds;
  // Two frequencies apart: a tremble with no pattern the eye catches, and no draw from the game's chances.
  const engine::Vec2 tremble{std::sin(2 * engine::Pi * 23 * t), std::sin(2 * engine::Pi * 31 * t + 1)};
  return tremble * (shakeAmplitude_ * fade * fade);
}

void FightCamera::place(CameraFraming view) {
  transform().setPosition({view.centre.x, view.centre.y, cameraDepth_});
  if (camera_) camera_->orthographicSize = view.orthographicSize;
}

void FightCamera::lateUpdate() {
  if (!camera_ || !settings) return;
  const CameraDirection& direction = CameraDirection::of(world());
  if (direction.mode() == CameraDirection::Mode::Hold) return;
  const float aspect = camera_->aspect();
  const engine::Bounds bounds = limits();
  const double dt = world().time().unscaledDeltaTime();

  if (direction.mode() == CameraDirection::Mode::Frame) {
    const CameraFraming shot{direction.centre(), direction.orthographicSize()};
    current_ = ease(current_, ClampInside(shot, aspect, bounds), dt, settings->followSeconds);
    place(current_);
    return;
  }

  engine::Bounds fighters, ahead;
  if (!fightersBox(fighters, ahead)) {
    snapToAuthored();  // no fight: the menus' world sprites (the store's figures) need the authored view
    return;
  }
  if (knockout_.active && !knockout_.blowRead) {
    knockout_.blowRead = true;
    const float blow = knockout_.victim ? knockout_.victim->LastBlowSpeed : 0;
    shakeAmplitude_ = settings->shakeSize * std::min(1.0f, blow / settings->fullShakeBlowSpeed);
    shakeStarted_ = world().time().unscaledTime();
  }

  const CameraFraming target = followTarget(ahead, aspect, bounds);
  const bool slow = knockout_.active || easingBack_;
  current_ = ease(current_, target, dt, slow ? settings->knockoutSeconds : settings->followSeconds);
  if (current_ == target) easingBack_ = false;
  // The ease may lag a fast fall; the fighters themselves never leave the view.
  current_ = FrameAround(fighters, current_, aspect, bounds);
  place(ClampInside({current_.centre + shakeOffset(), current_.orthographicSize}, aspect, bounds));
}

}  // namespace game
