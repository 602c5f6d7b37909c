#pragma once
// Connects the human controls after each level load: the touch controls of
// the left fighter against the computer, the on-screen buttons of both
// fighters for two players, nothing on a level without a player; and switches
// them all off when a match is won.
//
// The keyboard steers the left fighter too. Against the computer the touch
// controller reads the keys itself, so the keyboard controller stays off; for
// two players it steers the left fighter beside the left pair of buttons.

#include "engine/core/component.h"
#include "game/control/keyboard_controller.h"
#include "game/control/single_player_controller.h"
#include "game/control/two_player_controller.h"
#include "game/core/level.h"

namespace game {

class ControllerManager : public engine::Component {
public:
  engine::Ref<TwoPlayerController> twoPlayerController;
  engine::Ref<SinglePlayerController> singlePlayerController;
  engine::Ref<KeyboardController> keyboardController;

  void fields(engine::FieldVisitor& v) override {
    v("twoPlayerController", twoPlayerController)("singlePlayerController", singlePlayerController)(
        "keyboardController", keyboardController);
  }

  void OnFinishedLoadingLevel(Level& level);
  void InitializeSinglePlayerController();
  void InitializeTwoPlayerController();
  void OnAnyCharacterWon();

protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
