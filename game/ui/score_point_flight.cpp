#include "game/ui/score_point_flight.h"

#include "engine/ui/tween.h"
#include "engine/ui/ui_image.h"

namespace game {

void ScorePointFlight::onEnable() {
  for (const engine::Ref<ScorePanel>& panel : {leftScorePanel, rightScorePanel}) {
    if (ScorePanel* p = panel.get()) {
      p->OnScored.subscribe(this, [this, p] { OnScored(*p); });
      listened_.push_back(panel);
    }
  }
  if (flyer) flyer->gameObject().setActive(false);
}

void ScorePointFlight::onDisable() {
  for (const engine::Ref<ScorePanel>& panel : listened_) {
    if (ScorePanel* p = panel.get()) p->OnScored.unsubscribe(this);
  }
  listened_.clear();
  land();
}

void ScorePointFlight::OnScored(ScorePanel& panel) {
  land();  // a point still in the air lands at once
  if (!flyer || panel.Score < 1 || panel.Score > panel.MaxScore()) return;
  engine::UiImage* slot = panel.scoreContainers[static_cast<size_t>(panel.Score - 1)].get();
  if (!slot) return;
  if (auto* marker = flyer->getComponent<engine::UiImage>()) marker->picture = panel.filledScoreContainer;
  slot->picture = panel.emptyScoreContainer;  // until the marker lands on it
  landing_ = &panel;
  flying_ = true;
  startRoutine(fly(&panel));
}

engine::Routine ScorePointFlight::fly(engine::Ref<ScorePanel> panel) {
  engine::RectTransform& marker = *flyer;
  const auto* own = getComponent<engine::RectTransform>();
  const engine::Rect area = own ? own->rect() : engine::Rect{};
  const auto* slotRect = panel->scoreContainers[static_cast<size_t>(panel->Score - 1)]->getComponent<engine::RectTransform>();
  const engine::Vec2 start{area.width * from.x, area.height * from.y};
  const engine::Vec2 target = slotRect ? slotRect->rect().center() - area.min() : start;
  marker.anchorMin = marker.anchorMax = {0, 0};
  marker.anchoredPosition = start;
  marker.gameObject().setActive(true);
  engine::Tweens::of(world()).moveAnchored(
      marker, target, {.duration = flightSeconds, .ease = engine::Ease::InOutQuad, .clock = engine::TweenClock::Real});
  co_await engine::WaitRealSeconds{flightSeconds};
  finish();
}

void ScorePointFlight::land() {
  stopAllRoutines();
  finish();
}

void ScorePointFlight::finish() {
  if (flyer) {
    engine::Tweens::of(world()).cancelAll(flyer->gameObject());
    flyer->gameObject().setActive(false);
  }
  if (ScorePanel* panel = landing_.get()) panel->UpdateImages();
  landing_ = nullptr;
  flying_ = false;
}

}  // namespace game
