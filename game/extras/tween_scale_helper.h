#pragma once
// Grows (or shrinks) its object to an authored scale when enabled; disabled,
// it drops back to a tenth, so the next showing grows from there again.

#include <array>

#include "engine/core/component.h"
#include "engine/ui/tween.h"

namespace game {

enum class TweenScaleMode { ScaleTo, ScaleFrom };

}  // namespace game

template <>
struct engine::EnumNames<game::TweenScaleMode> {
  static constexpr std::string_view typeName = "TweenScaleMode";
  static constexpr std::array<std::string_view, 2> names{"ScaleTo", "ScaleFrom"};
};

namespace game {

class TweenScaleHelper : public engine::Component {
public:
  static constexpr engine::Vec3 HiddenScale{0.1f, 0.1f, 1};

  engine::Ease EaseType = engine::Ease::Linear;
  engine::LoopType loopType = engine::LoopType::None;
  TweenScaleMode tweenMode = TweenScaleMode::ScaleTo;
  engine::Vec3 EndPoint;  // x and y scale
  float time = 1;
  float delay = 0;

  void fields(engine::FieldVisitor& v) override {
    v("EaseType", EaseType)("loopType", loopType)("tweenMode", tweenMode)("EndPoint", EndPoint)("time", time)(
        "delay", delay);
  }

  void PlayTween();

protected:
  void onEnable() override { PlayTween(); }
  void onDisable() override;

private:
  engine::TweenId tween_ = 0;
};

}  // namespace game
