#pragma once
// Shows the fader's state machine on the overlay's image: clear, covering,
// covered, uncovering, by the state and how far into its clip it is. Clips
// key sprites, not interface pictures, so the fade clips only give the two
// fades their length and this turns them into the image's alpha. While any
// black shows, the overlay takes the touches, so nothing is pressed mid-fade.
// Put it after the animator on the same object: it reads the frame's pose.

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace game {

class FaderOverlay : public engine::Component {
public:
  // The alpha of a fader state `progress` (0 to 1) of the way through its clip.
  static float alphaFor(std::string_view state, float progress);

protected:
  void awake() override;
  void lateUpdate() override;

private:
  float progress() const;

  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Graphic> image_;
};

}  // namespace game
