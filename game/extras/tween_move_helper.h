#pragma once
// Moves its object to (or from) an authored point when enabled: an interface
// element slides its anchored position, a scene object its placement. A
// move-to first jumps to startPos, so each showing glides in from the same place.

#include <array>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/tween.h"

namespace game {

enum class TweenMoveMode { MoveTo, MoveFrom };

}  // namespace game

template <>
struct engine::EnumNames<game::TweenMoveMode> {
  static constexpr std::string_view typeName = "TweenMoveMode";
  static constexpr std::array<std::string_view, 2> names{"MoveTo", "MoveFrom"};
};

namespace game {

class TweenMoveHelper : public engine::Component {
public:
  struct Shared {  // what the move helpers of one world share
    bool playTweenForOnce = true;
  };
  // Set at start-up, cleared by the first frame of any move helper.
  static bool& playTweenForOnce(engine::World& world) { return world.service<Shared>().playTweenForOnce; }

  engine::Ease EaseType = engine::Ease::Linear;
  engine::LoopType loopType = engine::LoopType::None;
  TweenMoveMode tweenMode = TweenMoveMode::MoveTo;
  engine::Vec3 EndPoint;  // x and y
  float time = 1;
  float delay = 0;
  bool playOnce = false;  // plays on the first enabling only
  bool islocal = false;   // EndPoint in the parent's space
  engine::Vec3 startPos;

  void fields(engine::FieldVisitor& v) override {
    v("EaseType", EaseType)("loopType", loopType)("tweenMode", tweenMode)("EndPoint", EndPoint)("time", time)(
        "delay", delay)("playOnce", playOnce)("islocal", islocal)("startPos", startPos);
  }

  void PlayTween();

protected:
  void onEnable() override;
  void update() override;

private:
  void placeAt(engine::Vec3 position);

  engine::TweenId tween_ = 0;
  bool played_ = false;
};

}  // namespace game
