/*
 * Glides an object by one tween at a time, choosing between its anchored, local and world
 * position. Enabling starts the tween and, for a move-to, then puts the object at its starting
 * point; PlayTween() can also be called directly and replaces a glide still running.
 */
#include "game/extras/tween_move_helper.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void TweenMoveHelper::onEnable() {
  // played_ is set by PlayTween() itself, so with playOnce a direct call before the first enabling
  // uses up the one play.
  if (!playOnce || !played_) PlayTween();
  if (tweenMode == TweenMoveMode::MoveTo) placeAt(startPos);  // the tween starts from here once its delay is over
}

void TweenMoveHelper::update() {
  bool& once = playTweenForOnce(world());
  if (once) once = false;
}

void TweenMoveHelper::PlayTween() {
  engine::Tweens& tweens = engine::Tweens::of(world());
  tweens.cancel(tween_);  // one glide at a time
  const engine::TweenOptions options{.duration = time,
                                     .delay = delay,
                                     .ease = EaseType,
                                     .loop = loopType,
                                     .from = tweenMode == TweenMoveMode::MoveFrom};
  const engine::Vec2 to = EndPoint.xy();
  // A RectTransform takes precedence, so islocal matters only for objects without one.
  if (auto* rect = getComponent<engine::RectTransform>()) {
    tween_ = tweens.moveAnchored(*rect, to, options);
  } else if (islocal) {
    tween_ = tweens.moveLocal(gameObject(), to, options);
  } else {
    tween_ = tweens.moveWorld(gameObject(), to, options);
  }
  played_ = true;
}

void TweenMoveHelper::placeAt(engine::Vec3 position) {
  if (auto* rect = getComponent<engine::RectTransform>()) {
    rect->anchoredPosition = position.xy();
  } else {
    transform().setLocalPosition(position);
  }
}

}  // namespace game
