#pragma once
// A point credited flies into its panel: a marker in the point's own picture
// leaves the middle of the screen and lands on the slot it fills, and only
// then does the slot show it. The score itself is credited at once; this is
// what the player sees of it, on real time.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/core/score_panel.h"

namespace game {

class ScorePointFlight : public engine::Component {
public:
  engine::Ref<ScorePanel> leftScorePanel;
  engine::Ref<ScorePanel> rightScorePanel;
  engine::Ref<engine::RectTransform> flyer;  // the marker under this object, hidden between flights
  engine::Vec2 from{0.5f, 0.55f};            // where it sets off, as a fraction of this object's rectangle
  float flightSeconds = 0.45f;               // real seconds

  void fields(engine::FieldVisitor& v) override {
    v("leftScorePanel", leftScorePanel)("rightScorePanel", rightScorePanel)("flyer", flyer)("from", from)(
        "flightSeconds", flightSeconds);
  }

  bool flying() const { return flying_; }

protected:
  void onEnable() override;
  void onDisable() override;

private:
  void OnScored(ScorePanel& panel);
  engine::Routine fly(engine::Ref<ScorePanel> panel);
  void land();    // now, wherever it is
  void finish();  // the marker away, the slot filled

  std::vector<engine::Ref<ScorePanel>> listened_;
  engine::Ref<ScorePanel> landing_;
  bool flying_ = false;
};

}  // namespace game
