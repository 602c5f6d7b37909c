/*
 * Sends the menu controller to the state named "MainMenu" when clicked.
 */
#include "game/ui/main_menu_button.h"

#include "game/ui/menu_controller.h"

namespace game {

void MainMenuButton::OnClick() { MenuController::Instance(world()).Transition("MainMenu"); }

}  // namespace game
