/*
 * Runs one scale tween at a time: enabling or calling PlayTween() replaces the current one, and
 * disabling cancels it and shrinks the object for its next showing.
 */
#include "game/extras/tween_scale_helper.h"

#include "engine/core/game_object.h"

namespace game {

void TweenScaleHelper::PlayTween() {
  engine::Tweens& tweens = engine::Tweens::of(world());
  tweens.cancel(tween_);
  tween_ = tweens.scale(gameObject(), EndPoint.xy(),
                        {.duration = time,
                         .delay = delay,
                         .ease = EaseType,
                         .loop = loopType,
                         .from = tweenMode == TweenScaleMode::ScaleFrom});
}

void TweenScaleHelper::onDisable() {
  engine::Tweens::of(world()).cancel(tween_);  // or it would go on growing the hidden object
  // Set after the cancel, so the old tween can't overwrite it.
  transform().setLocalScale(HiddenScale);
}

}  // namespace game
