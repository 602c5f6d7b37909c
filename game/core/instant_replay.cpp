#include "game/core/instant_replay.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/camera.h"
#include "engine/platform/input.h"
#include "game/core/camera_direction.h"
#include "game/core/match_controller.h"

namespace game {

void InstantReplay::onEnable() {
  engine::DrawReplay::of(world()).startRecording();
  Character::OnKnockedOut(world()).subscribe(this, [this](Character& c) { onKnockout(c); });
}

void InstantReplay::onDisable() {
  Character::OnKnockedOut(world()).unsubscribe(this);
  if (playing_) finish();
  waiting_ = false;
  engine::DrawReplay::of(world()).stopRecording();
}

void InstantReplay::onKnockout(Character& knockedOut) {
  const double now = world().time().unscaledTime();
  // One replay a round: a second knockout while the first is being answered decides nothing.
  if (waiting_ || playing_) return;
  if (knockoutAt_ > 0 && now - knockoutAt_ < MatchController::ReviveDelay) return;
  waiting_ = true;
  knockoutAt_ = now;
  blowTime_ = world().time().time();
  view_ = blowView(knockedOut);
}

std::optional<engine::DrawnView> InstantReplay::blowView(const Character& knockedOut) {
  const engine::Camera* camera = world().findObjectOfType<engine::Camera>();
  if (!camera) return std::nullopt;
  const engine::Vec2 hit = knockedOut.HeadPosition().xy();
  engine::Vec2 other = hit;
  float nearest = INFINITY;
  for (const Character* c : world().findObjectsOfType<Character>()) {
    if (c == &knockedOut) continue;
    const float d = engine::Vec2::distance(c->HeadPosition().xy(), hit);
    if (d < nearest) {
      nearest = d;
      other = c->HeadPosition().xy();
    }
  }
  // Both heads and the bodies below them in view, no wider than the live camera.
  const engine::Vec2 spread{std::abs(other.x - hit.x), std::abs(other.y - hit.y)};
  const float live = camera->orthographicSize;
  const float needed = std::max(spread.y, spread.x / camera->aspect()) / 2 + margin;
  const float size = std::min(std::max(needed, live * zoom), live);
  // Lower than the heads, so the feet stand clear of the mark's bottom band;
  // inside the live view, so a fall off the floor shows the floor it left.
  const engine::Vec2 between = (hit + other) * 0.5f;
  const engine::Vec2 liveCentre = camera->transform().position().xy();
  const engine::Vec2 slack = (camera->viewSize() - engine::Vec2{camera->aspect(), 1} * (2 * size)) * 0.5f;
  const engine::Vec2 centre{std::clamp(between.x, liveCentre.x - slack.x, liveCentre.x + slack.x),
                            std::clamp(between.y - size * 0.4f, liveCentre.y - slack.y, liveCentre.y + slack.y)};
  return engine::DrawnView{centre, size};
}

void InstantReplay::update() {
  if (!waiting_ && !playing_) return;
  const double since = world().time().unscaledTime() - knockoutAt_;
  if (waiting_) {
    if (since < startAfter) return;
    play();
    if (!playing_) return;
  }
  const double progress = (since - startAfter) / std::max(endBy - startAfter, 0.01f);
  if (progress >= 1 || tapped()) {
    finish();
    return;
  }
  const double along = std::max(progress, 0.0);
  std::optional<engine::DrawnView> view = view_;
  if (view) view->orthographicSize *= static_cast<float>(1 - pushIn * along);  // closing in on the blow
  engine::DrawReplay::of(world()).show(from_ + (to_ - from_) * along, view);
}

void InstantReplay::play() {
  waiting_ = false;
  engine::DrawReplay& replay = engine::DrawReplay::of(world());
  const engine::PoseRecording& recording = replay.recording();
  if (recording.empty()) return;  // nothing drawn: a headless world
  replay.stopRecording();
  from_ = std::max(blowTime_ - before, recording.oldestTime());
  to_ = std::clamp(blowTime_ + after, from_, recording.newestTime());
  playing_ = true;
  // The live camera stands still underneath, so the fight comes back where it was left.
  CameraDirection::of(world()).hold();
  if (mark) mark->setActive(true);
}

void InstantReplay::finish() {
  playing_ = false;
  engine::DrawReplay& replay = engine::DrawReplay::of(world());
  replay.stopShowing();
  replay.recording().clear();  // the next replay starts from the live fight after this one
  replay.startRecording();
  CameraDirection::of(world()).follow();
  if (mark) mark->setActive(false);
}

bool InstantReplay::tapped() const {
  const auto& touches = engine::Input::of(world()).touches();
  return std::any_of(touches.begin(), touches.end(), [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
}

}  // namespace game
