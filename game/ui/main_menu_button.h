#pragma once
// Back to the main menu, for a screen in a template of its own that cannot
// name the menu controller's object by path.

#include "game/ui/button_events.h"

namespace game {

class MainMenuButton : public ButtonEvents {
public:
  void OnClick() override;
};

}  // namespace game
