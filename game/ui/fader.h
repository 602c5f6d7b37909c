#pragma once
// The fade overlay's switch: FadeIn covers the screen, FadeOut uncovers it
// (in this vocabulary fading in means going black). Neither looks at the
// current state, so asking twice replays the trigger.

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace game {

class Fader : public engine::Component {
public:
  static constexpr const char* FadeInTrigger = "FadeInTrigger";
  static constexpr const char* FadeOutTrigger = "FadeOutTrigger";

  engine::Ref<engine::Animator> animator;  // the overlay's own, found when created
  bool HasFadedIn = false;                 // covered, from a fade-in to the next fade-out

  void FadeIn();
  // Covers, then uncovers after `seconds` of scaled time, so a pause holds it covered.
  void FadeIn(float seconds);
  void FadeOut();

protected:
  void awake() override;
};

}  // namespace game
