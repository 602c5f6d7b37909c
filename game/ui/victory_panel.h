#pragma once
// The content of the victory screen: the stars of the win, the coins it paid,
// and the next-level button aimed at the level after the one just won, which
// it unlocks. The game manager credits the coins; the panel only shows them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/level.h"
#include "game/session/session_choices.h"

namespace game {

class GameManager;
class GameSettings;
class PlayButton;

class VictoryPanel : public engine::Component {
public:
  static int& coins(engine::World& world) { return SessionChoices::of(world).coinsWon; }

  engine::Ref<GameManager> gameManager;  // the world's manager when not set
  engine::Ref<PlayButton> nextButton;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::GameObject> starContainer;  // one child per star slot
  std::vector<engine::Ref<engine::GameObject>> winStars;
  engine::Ref<engine::GameObject> doubleRewardgb;

  void fields(engine::FieldVisitor& v) override {
    v("gameManager", gameManager)("nextButton", nextButton)("goldText", goldText)("starContainer", starContainer)(
        "winStars", winStars)("doubleRewardgb", doubleRewardgb);
  }

  void OnPlayerWon(const LevelCompletionData& data);

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

private:
  void showStars(int stars);
  // Unlocks the level after the won one and aims the next-level button at it;
  // after the last level there is no next-level button.
  void prepareNext(GameSettings& settings, const game::Level& won);

  size_t starSlots_ = 0;
};

}  // namespace game
