#pragma once
// The base of every menu and match-screen button: what the button does is
// its OnClick, bound by name ("OnClick") in the authored screens. The base
// does nothing when created; a button that needs set-up calls its own
// OnAwake from its enable hook.

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace game {

class ButtonEvents : public engine::Component {
public:
  engine::Ref<engine::Button> button;  // the button of the same object, found when created

  virtual void OnAwake() {}
  virtual void OnClick() = 0;

protected:
  void awake() override { button = getComponent<engine::Button>(); }
};

}  // namespace game
