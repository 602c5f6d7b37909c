#pragma once
// One player's touch control of the left fighter: the screen's two halves
// (at the middle of the camera's view) walk that way while held, a new touch
// on a half within TapDuration of the last one there is that half's special
// (arm-break left, head-butt right), two fingers split. The arrow keys and
// space do the same, and a gamepad's special buttons through them.

#include "engine/assets/object_assets.h"
#include "engine/core/math.h"
#include "engine/draw/camera.h"
#include "engine/platform/input.h"
#include "game/fighter/custom_character_controller.h"

namespace game {

class SinglePlayerController : public CustomCharacterController {
public:
  static constexpr float TapDuration = 0.5f;
  static constexpr float NoTap = -1e6f;

  engine::Ref<engine::Camera> cam;
  int lastTouchCount = 0;
  float lastTimeTappedLeft = 0;
  float lastTimeTappedRight = 0;
  engine::AssetRef<engine::Template> tapEffect;

  void fields(engine::FieldVisitor& v) override { v("tapEffect", tapEffect); }

  // (0, 0) is no touch at all; x = 0.5 belongs to neither half.
  static bool IsHoldingLeftTouch(engine::Vec2 p) { return p.x != 0 && p.x < 0.5f; }
  static bool IsHoldingRightTouch(engine::Vec2 p) { return p.x != 0 && p.x > 0.5f; }

  void LeftTap(engine::Vec2 normalizedPosition);
  void RightTap(engine::Vec2 normalizedPosition);
  void forInstparticles();

protected:
  // A new fighter starts with no taps: a tap on the last level, or in the
  // first half second of the game, is not the first of a double tap.
  void OnConnected() override { lastTimeTappedLeft = lastTimeTappedRight = NoTap; }
  void awake() override;
  void update() override;

private:
  // A tap is a touch that came down after a frame without any, or a key press.
  bool tapped(bool touchOnHalf, engine::Key key, float& lastTime);
};

}  // namespace game
