#pragma once
// The level scene with what the campaign's screens add: the level selector,
// chapter pages made from their templates, a victory panel with its
// next-level button, and presses and wins as the player makes them.

#include <string>
#include <vector>

#include "engine/platform/app_storage.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/core/game_manager.h"
#include "game/core/match_controller.h"
#include "game/ui/level_selector.h"
#include "game/ui/menu_controller.h"
#include "game/ui/play_button.h"
#include "game/ui/victory_panel.h"
#include "tests/game/level_scene.h"

namespace testing_support {

class CampaignScene : public LevelScene {
protected:
  void SetUp() override {
    LevelScene::SetUp();
    selector = &world->createObject("LevelSelector").addComponent<game::LevelSelector>();
  }

  game::GameManager& manager() { return *game::GameManager::Instance(*world); }
  game::GameSettings& settings() { return *manager().settings; }
  game::Level& campaignLevel(game::GameMode mode, int index) {
    return *settings().GetLevels(mode).at(static_cast<size_t>(index));
  }
  engine::Preferences& prefs() { return engine::AppStorage::of(*world).preferences(); }
  std::string screen() { return game::MenuController::Instance(*world).currentState->stateName; }

  // Chapter page `number` (1 to 6) from its template.
  engine::GameObject& page(int number) {
    return world->instantiate(
        assets.load<engine::Template>("templates/ui/level-page-" + std::to_string(number) + ".json").root());
  }
  engine::GameObject& levelButton(engine::GameObject& page, int n) { return *page.find("Buttons")->child(n); }

  // A press and release on the object, as a finger makes it.
  void press(engine::GameObject& object) {
    engine::UiEvents& ui = engine::UiEvents::of(*world);
    ui.pointerDown(0, &object, {0, 0});
    ui.pointerUp(0, &object, {0, 0});
  }

  // The victory screen's content: three star slots, the coins label and the next-level button.
  game::VictoryPanel& victoryPanel() {
    engine::GameObject& object = world->createObject("VictoryContent");
    object.setActive(false);
    auto& panel = object.addComponent<game::VictoryPanel>();
    engine::GameObject& stars = world->createObject("Stars", &object);
    for (int i = 0; i < 3; ++i) panel.winStars.emplace_back(&world->createObject("Star", &stars));
    panel.starContainer = &stars;
    panel.goldText = &world->createObject("Gold", &object).addComponent<engine::Text>();
    engine::GameObject& next = world->createObject("Next", &object);
    next.addComponent<engine::Button>();
    panel.nextButton = &next.addComponent<game::PlayButton>();
    object.setActive(true);
    return panel;
  }

  // The match's announcement of a campaign win.
  void win(game::Level& level, int stars) {
    game::MatchController::OnPlayerWon(*world).raise(game::LevelCompletionData(&level, stars));
  }

  // The level whose match runs once the load's fade has passed; null when none started.
  game::Level* playedAfterFade() {
    game::MatchController::Shared& match = world->service<game::MatchController::Shared>();
    match.currentLevels = nullptr;
    run(1.0);
    return match.currentLevels.get();
  }

  game::LevelSelector* selector = nullptr;
};

}  // namespace testing_support
