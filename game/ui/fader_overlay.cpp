/*
 * Each late update turns the animator's state name and clip time into the image's alpha and its
 * blocking of touches; it does nothing while either component is missing.
 */
#include "game/ui/fader_overlay.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game {

float FaderOverlay::alphaFor(std::string_view state, float progress) {
  if (state == "FadeIn") return progress;
  if (state == "Covered") return 1;
  // A quarter of the way through, the alpha is 1 - 0.25 = 0.75.
  if (state == "FadeOut") return 1 - progress;
  return 0;  // Clear
}

void FaderOverlay::awake() {
  animator_ = getComponent<engine::Animator>();
  image_ = getComponent<engine::Graphic>();
}

void FaderOverlay::lateUpdate() {
  if (!animator_ || !image_) return;
  const float alpha = alphaFor(animator_->currentState(), progress());
  image_->color.a = alpha;
  image_->raycastTarget = alpha > 0;
}

float FaderOverlay::progress() const {
  const engine::AnimatorController* controller = animator_->controller.get();
  const engine::AnimatorState* state = controller ? controller->state(animator_->currentState()) : nullptr;
  // A missing or zero-length clip counts as finished, which also avoids dividing by zero: FadeIn
  // is then fully black and FadeOut fully clear.
  if (!state || !state->clip || state->clip->length <= 0) return 1;
  return std::clamp(animator_->stateTime() / state->clip->length, 0.0f, 1.0f);
}

}  // namespace game
