#pragma once
// One side's points: a row of images under the panel, one per point, filled
// in order (or from the last when `reverse`). Its child images count the
// points that win the match.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/draw/picture.h"
#include "engine/ui/ui_image.h"

namespace game {

class ScorePanel : public engine::Component {
public:
  // The panel created last in this world.
  static ScorePanel* instance(engine::World& world) { return world.singleton<ScorePanel>().get(); }

  engine::AssetRef<engine::Picture> filledScoreContainer;
  engine::AssetRef<engine::Picture> emptyScoreContainer;
  bool reverse = false;
  int Score = 0;
  std::vector<engine::Ref<engine::UiImage>> scoreContainers;  // in filling order
  engine::Event<> OnScored;  // a point credited, its image filled already

  void fields(engine::FieldVisitor& v) override {
    v("filledScoreContainer", filledScoreContainer)("emptyScoreContainer", emptyScoreContainer)("reverse", reverse);
  }

  void Initialize();
  // One more point; a full panel takes no more.
  void IncrementScore();
  // One point less, on the right panel only (a match resumed after a defeat).
  void decrementforRevive();
  void UpdateImages();
  void ResetScore();
  int MaxScore() const { return static_cast<int>(scoreContainers.size()); }
  bool IsFull() const { return !scoreContainers.empty() && Score >= MaxScore(); }

protected:
  void awake() override { world().singleton<ScorePanel>() = this; }
};

}  // namespace game
