#include "game/core/score_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace game {

void ScorePanel::Initialize() {
  const size_t count = gameObject().childCount();
  scoreContainers.assign(count, nullptr);
  for (size_t k = 0; k < count; ++k) {
    // With three children and reverse set, slot 0 takes child 2, so filling starts from the last.
    engine::GameObject* child = gameObject().child(reverse ? count - 1 - k : k);
    engine::UiImage* image = child ? child->getComponent<engine::UiImage>() : nullptr;
    if (image) image->picture = emptyScoreContainer;
    // A child without an image keeps an empty slot and still counts towards the maximum.
    scoreContainers[k] = image;
  }
  Score = 0;
  UpdateImages();
}

void ScorePanel::IncrementScore() {
  if (IsFull()) return;  // past a full panel there is no image to fill
  ++Score;
  engine::log::debug(Score, " score");
  UpdateImages();
  OnScored.raise();
}

void ScorePanel::decrementforRevive() {
  // The side is told by the object's name, so renaming the object changes what this does.
  if (gameObject().name() == "RightScorePanel") Score = std::max(0, Score - 1);
  UpdateImages();
}

void ScorePanel::UpdateImages() {
  if (scoreContainers.empty()) return;
  const int filled = std::clamp(Score, 0, MaxScore());
  for (int k = 0; k < MaxScore(); ++k) {
    if (engine::UiImage* image = scoreContainers[static_cast<size_t>(k)].get()) {
      image->picture = k < filled ? filledScoreContainer : emptyScoreContainer;
    }
  }
}

void ScorePanel::ResetScore() {
  Score = 0;
  UpdateImages();
}

}  // namespace game
