/*
 * Reacts to two events while enabled: a finished level load decides which controllers' game
 * objects are active, and a win deactivates them all. The level's excludePlayer is tested before
 * its enemyType, so it wins over either kind of opponent. The two Initialize methods then look up
 * the fighters in the world and hand them to the controllers in use.
 */
#include "game/control/controller_manager.h"

#include "engine/core/game_object.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"

namespace game {

namespace {

template <class T>
void setActive(const engine::Ref<T>& controller, bool active) {
  if (controller) controller->gameObject().setActive(active);
}

}  // namespace

void ControllerManager::onEnable() {
  LevelLoader::OnFinishedLoadingLevel(world()).subscribe(this, [this](Level& level) { OnFinishedLoadingLevel(level); });
  MatchController::OnAnyCharacterWon(world()).subscribe(this, [this] { OnAnyCharacterWon(); });
}

// The subscribed callbacks capture `this`, so both are removed under the same key that onEnable
// used.
void ControllerManager::onDisable() {
  LevelLoader::OnFinishedLoadingLevel(world()).unsubscribe(this);
  MatchController::OnAnyCharacterWon(world()).unsubscribe(this);
}

void ControllerManager::OnFinishedLoadingLevel(Level& level) {
  if (level.excludePlayer) {
    setActive(singlePlayerController, false);
    setActive(twoPlayerController, false);
    setActive(keyboardController, false);
    return;
  }
  if (level.enemyType == EnemyType::AI) {
    setActive(twoPlayerController, false);
    setActive(keyboardController, false);
    InitializeSinglePlayerController();
  } else if (level.enemyType == EnemyType::Human) {
    setActive(singlePlayerController, false);
    InitializeTwoPlayerController();
  }
}

void ControllerManager::InitializeSinglePlayerController() {
  if (!singlePlayerController) return;
  setActive(singlePlayerController, true);
  // Only the first left fighter found is connected, since a controller holds a single character.
  for (Character* fighter : world().findObjectsOfType<Character>()) {
    if (fighter->Side != Side::Left) continue;
    singlePlayerController->AddCharacterToController(*fighter);
    return;
  }
}

void ControllerManager::InitializeTwoPlayerController() {
  if (!twoPlayerController) return;
  setActive(twoPlayerController, true);
  Character* left = nullptr;
  for (Character* fighter : world().findObjectsOfType<Character>()) {
    // Disabled fighters are passed over, so they get neither buttons nor keyboard.
    if (!fighter->enabled()) continue;
    if (fighter->Side == Side::Left) {
      twoPlayerController->ConnectLeft(*fighter);
      left = fighter;
    } else if (fighter->Side == Side::Right) {
      twoPlayerController->ConnectRight(*fighter);
    }
  }
  // The keyboard follows the left fighter just connected. With no enabled left fighter it is
  // switched off, so it does not go on steering one from before.
  setActive(keyboardController, left != nullptr);
  if (keyboardController && left) keyboardController->AddCharacterToController(*left);
}

void ControllerManager::OnAnyCharacterWon() {
  setActive(singlePlayerController, false);
  setActive(twoPlayerController, false);
  setActive(keyboardController, false);
}

}  // namespace game
