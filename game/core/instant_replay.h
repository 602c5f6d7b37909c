#pragma once
// The knockout's instant replay: during the wait the rules give a knockout,
// the last second before the blow plays again in slow motion, framed on the
// blow and marked as a replay, then the live fight shows again for the
// revive and the point. It only draws: no body is moved and no clock
// changed, so the round's timing is the rules' own. A tap ends it early.
// The camera override lives in the world's engine::DrawReplay (its view):
// a camera that moves itself can hold still while that is showing.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/draw/draw_replay.h"
#include "game/fighter/character.h"

namespace game {

class InstantReplay : public engine::Component {
public:
  float startAfter = 0.45f;  // real seconds after the knockout: the blow's own moment first
  float endBy = 2.8f;        // real seconds after the knockout; the revive comes at 3
  float before = 1.0f;       // scaled seconds of the fight shown before the blow
  float after = 0.15f;       // and after it
  float zoom = 0.7f;         // the replay's view against the camera's, at most
  float margin = 1.6f;       // world units kept round the two fighters' heads
  float pushIn = 0.15f;      // how much closer the view is at the end of the replay than at its start
  engine::Ref<engine::GameObject> mark;  // shown while the replay plays

  void fields(engine::FieldVisitor& v) override {
    v("startAfter", startAfter)("endBy", endBy)("before", before)("after", after)("zoom", zoom)("margin", margin)(
        "pushIn", pushIn)("mark", mark);
  }

  bool isPlaying() const { return playing_; }

protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  void onKnockout(Character& knockedOut);
  // Where the replay looks: between the knocked-out head and the nearest other one.
  std::optional<engine::DrawnView> blowView(const Character& knockedOut);
  void play();
  void finish();
  bool tapped() const;

  bool waiting_ = false;  // a knockout's replay is to come
  bool playing_ = false;
  double knockoutAt_ = 0;  // real time
  double blowTime_ = 0;    // scaled time, as recorded
  double from_ = 0, to_ = 0;
  std::optional<engine::DrawnView> view_;
};

}  // namespace game
