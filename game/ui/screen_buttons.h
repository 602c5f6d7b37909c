#pragma once
// The buttons that lead from screen to screen: replay the level, the
// settings, versus set-up, the store, and one that plays an animation.

#include <string>

#include "engine/anim/animator.h"
#include "game/ui/button_events.h"

namespace game {

// The last level again, behind the fade, on the match screen.
class ReplayButton : public ButtonEvents {
public:
  static constexpr float LoadDelay = 0.9f;

  void OnClick() override;
};

class SettingsButton : public ButtonEvents {
public:
  void OnClick() override;
};

class VSButton : public ButtonEvents {
public:
  void OnClick() override;
};

class AnimationTriggerButton : public ButtonEvents {
public:
  engine::Ref<engine::Animator> animator;
  std::string trigger;

  void fields(engine::FieldVisitor& v) override { v("animator", animator)("trigger", trigger); }
  void OnClick() override;
};

// The store, behind a cover of a second; the level still standing is
// cleared while the screen is dark.
class StoreButton : public ButtonEvents {
public:
  static constexpr float CoverDuration = 1;
  static constexpr float DestroyArenaDelay = 0.5f;  // scaled seconds

  void OnClick() override;
  void DestroyArena();
};

}  // namespace game
