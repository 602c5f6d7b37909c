#pragma once
// The desktop's control of a fighter: the arrow keys walk, a second press of
// one within TapDuration is that side's special (arm-break left, head-butt
// right), space or both arrows split. Gamepads arrive as the same keys (the
// stick and d-pad hold the arrows, A holds space, X and B double-press the
// arrows). Phones have no keys, so it switches itself off there.

#include "engine/platform/input.h"
#include "game/fighter/custom_character_controller.h"

namespace game {

#if defined(__ANDROID__) || defined(RAGDUEL_PHONE)
inline constexpr bool HasKeyboard = false;
#else
inline constexpr bool HasKeyboard = true;
#endif

class KeyboardController : public CustomCharacterController {
public:
  static constexpr float TapDuration = 0.5f;
  static constexpr float NoTap = -1e6f;

  float lastTimeTappedRight = 0;
  float lastTimeTappedLeft = 0;

  void LeftTap();
  void RightTap();

protected:
  // A new fighter starts with no taps: a tap on the last level, or in the
  // first half second of the game, is not the first of a double tap.
  void OnConnected() override { lastTimeTappedLeft = lastTimeTappedRight = NoTap; }
  void start() override;
  void onDisable() override { wasHolding_ = wasSplitting_ = false; }
  void update() override;

private:
  // The key went down within TapDuration of its last press (or twice this frame).
  bool secondPress(engine::Key key, float& lastTime);
  // What the keys held last frame: the fighter is stopped or unsplit when they
  // are let go, never while the on-screen buttons of the same fighter walk it.
  bool wasHolding_ = false;
  bool wasSplitting_ = false;
};

}  // namespace game
