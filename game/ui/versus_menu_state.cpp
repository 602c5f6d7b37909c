#include "game/ui/versus_menu_state.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/types/game_random.h"
#include "game/core/level_loader.h"
#include "game/ui/menu_controller.h"
#include "game/ui/screen_steps.h"

namespace game {

void VersusMenuState::fields(engine::FieldVisitor& v) {
  MenuState::fields(v);
  v("versusPanel", versusPanel)("versusPanelPosition", versusPanelPosition)("versusPlayButton", versusPlayButton)(
      "emptyListHint", emptyListHint)("enemyCharacters", enemyCharacters)("gameModes", gameModes)(
      "enemyTypes", enemyTypes)("arenas", arenas);
}

// Listening is set up here and not in OnEnter, so entering the screen again adds no second
// subscription and no second play call.
void VersusMenuState::awake() {
  RegisterToggleButtons();
  if (engine::Button* play = versusPlayButton.get()) {
    play->onClick.push_back({&gameObject(), "OnClickVersusPlayButton", {}});
  } else {
    engine::log::error("VersusMenuState \"", stateName, "\" on \"", gameObject().name(),
                       "\": no versusPlayButton set; versus matches cannot start");
  }
}

void VersusMenuState::onDestroy() {
  for (const engine::Ref<ToggleButton>& toggle : toggles_) {
    // A toggle may be gone before this screen is, so each reference is looked up again before it
    // is used.
    if (ToggleButton* t = toggle.get()) t->OnToggle.unsubscribe(this);
  }
}

void VersusMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  steps.show(versusPanel, "versusPanel");
  steps.enterUp(versusPanel, versusPanelPosition, "versusPanel");
  // Clears a hint left over from a refused draw on an earlier visit.
  showHint(false);
}

void VersusMenuState::OnExit() {
  const ScreenSteps steps(*this);
  steps.hideLater(versusPanel, "versusPanel");
  steps.exitDown(versusPanel, "versusPanel");
}

void VersusMenuState::RegisterToggleButtons() {
  if (!versusPanel) {
    engine::log::error("VersusMenuState \"", stateName, "\" on \"", gameObject().name(),
                       "\": no versusPanel set; its toggles are not found");
    return;
  }
  registerToggles(arenas, &ArenaTypeToggleButton::arena, &VersusMenuState::OnArenaTypeButtonToggled);
  registerToggles(enemyTypes, &EnemyTypeToggleButton::enemyType, &VersusMenuState::OnEnemyTypeButtonToggled);
  registerToggles(gameModes, &GameModeToggleButton::gameMode, &VersusMenuState::OnGameModeButtonToggled);
}

template <class Toggle, class Value>
void VersusMenuState::registerToggles(std::vector<Value>& list, Value Toggle::*value,
                                      void (VersusMenuState::*handler)(Toggle&)) {
  // The panel is hidden until the screen is entered, so inactive toggles count too.
  for (Toggle* toggle : versusPanel->gameObject().getComponentsInChildren<Toggle>(true)) {
    // The handler is given the toggle itself, not a stored value, so it reads IsToggled as it
    // stands after the flip.
    toggle->OnToggle.subscribe(this, [this, handler, button = engine::Ref<Toggle>(toggle)] {
      if (Toggle* b = button.get()) (this->*handler)(*b);
    });
    // ShowToggled raises no event. If it did, this first sync would come back through the handler
    // and push a second lot for every value already listed.
    toggle->ShowToggled(std::find(list.begin(), list.end(), toggle->*value) != list.end());
    toggles_.emplace_back(toggle);
  }
}

template <class Value>
void VersusMenuState::toggled(std::vector<Value>& list, const Value& value, bool on) {
  // Any flip withdraws the hint, since the list it was about may have just been filled; the next
  // press of play checks again.
  showHint(false);
  if (on) {
    list.push_back(value);  // a second lot if it is already there
  } else if (auto found = std::find(list.begin(), list.end(), value); found != list.end()) {
    // Takes out one lot, the first that matches; a value that is not listed leaves the list alone.
    list.erase(found);
  }
}

void VersusMenuState::OnArenaTypeButtonToggled(ArenaTypeToggleButton& button) {
  toggled(arenas, button.arena, button.IsToggled);
}

void VersusMenuState::OnEnemyTypeButtonToggled(EnemyTypeToggleButton& button) {
  toggled(enemyTypes, button.enemyType, button.IsToggled);
}

void VersusMenuState::OnGameModeButtonToggled(GameModeToggleButton& button) {
  toggled(gameModes, button.gameMode, button.IsToggled);
}

void VersusMenuState::OnClickVersusPlayButton() { LoadRandomLevel(); }

template <class Value>
const Value& VersusMenuState::draw(const std::vector<Value>& list) {
  // The list must not be empty: 3 entries ask for a number from 0 to 2, but none would ask for 0
  // to -1. The result refers into the list, so it is good only until the list changes.
  return list[static_cast<size_t>(GameRandom::of(world()).range(0, static_cast<int>(list.size()) - 1))];
}

bool VersusMenuState::cannotDraw(const char* why) {
  engine::log::info("versus: ", why);
  showHint(true);
  return false;
}

void VersusMenuState::LoadRandomLevel() {
  // Every refusal returns before versusLevel_ or the menu is touched, so the last level drawn
  // stays available and the player stays on this screen.
  if (gameModes.empty()) return static_cast<void>(cannotDraw("no game mode switched on"));
  if (arenas.empty()) return static_cast<void>(cannotDraw("no arena switched on"));
  if (enemyTypes.empty()) return static_cast<void>(cannotDraw("no opponent switched on"));
  LevelLoader* loader = LevelLoader::instance(world());
  if (!loader) {
    engine::log::error("VersusMenuState \"", stateName, "\": no LevelLoader in the scene to load a versus level");
    return;
  }

  auto level = std::make_unique<Level>();
  level->isVersusMatch = true;
  level->gameMode = draw(gameModes);
  level->enemyType = draw(enemyTypes);
  if (level->enemyType == EnemyType::AI) {
    // Checked only once AI has been drawn: other opponent kinds need no character, and their level
    // keeps its enemyCharacters empty.
    if (enemyCharacters.empty()) return static_cast<void>(cannotDraw("no computer opponent to draw from"));
    level->enemyCharacters.push_back(draw(enemyCharacters));
  }
  ArenaSettings* arena = draw(arenas).get();
  // The AI test has to come first, because only then was a character pushed and front() has
  // something to return.
  if (!arena || (level->enemyType == EnemyType::AI && !level->enemyCharacters.front())) {
    engine::log::error("VersusMenuState \"", stateName, "\": the draw met an empty entry (an arena or opponent unset)");
    return;
  }

  // Loading comes before the move below. The move changes the owner but not the address, so the
  // reference given to the loader still points at the same level.
  loader->Load(*level, *arena, true, LoadDelay);
  versusLevel_ = std::move(level);  // the one drawn before goes; the loader now holds this one
  MenuController::Instance(world()).Transition("Match");
}

void VersusMenuState::showHint(bool shown) {
  if (engine::GameObject* hint = emptyListHint.get()) hint->setActive(shown);
}

}  // namespace game
