#pragma once
// The scene's holder of the coin labels and of the three objects the screen
// fader switches between the fight and the menus. Whoever changes the "Coins"
// balance calls RefreshCoins, so every label shows the same amount.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class GameManagers2 : public engine::Component {
public:
  // The scene's holder; unset before one is created and once it is gone.
  static GameManagers2* Instance(engine::World& world) { return world.singleton<GameManagers2>().get(); }

  engine::Ref<engine::Text> coinText1, coinText2, coinText3;  // each shows the "Coins" balance
  engine::Ref<engine::Text> goldText;                         // the coins won, on the victory panel
  engine::Ref<engine::GameObject> matchPanel;
  engine::Ref<engine::GameObject> menuController;  // carries the match menu state
  engine::Ref<engine::GameObject> gamePlaybg;

  void fields(engine::FieldVisitor& v) override {
    v("coinText1", coinText1)("coinText2", coinText2)("coinText3", coinText3)("goldText", goldText)(
        "matchPanel", matchPanel)("menuController", menuController)("gamePlaybg", gamePlaybg);
  }

  // Writes the stored "Coins" balance into the three coin labels, each read
  // afresh; without a holder there is nothing to write.
  static void RefreshCoins(engine::World& world);

protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace game
