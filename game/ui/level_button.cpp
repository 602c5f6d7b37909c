/*
 * Shows one level's lock and stars, and starts that level. Enabling resets the shared background
 * number and rebuilds the stars; a click checks what the load needs, then hands the level and the
 * first arena to the loader. Lock and Unlock share one switch, so lock picture, stars and clicking
 * change together.
 */
#include "game/ui/level_button.h"

#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/core/level_loader.h"
#include "game/ui/chang_game_play_bg.h"

namespace game {

void LevelButton::onEnable() {
  // Code that wants another background has to write it after the buttons are enabled, as
  // ChapterSelection does.
  ChangGamePlayBG::selBg(world()) = 0;
  // Level has to be set before the button is enabled; set later, its stars appear only at the next
  // enable.
  if (starsContainer && Level) showWonStars();
}

void LevelButton::OnClick() {
  GameManager* manager = GameManager::Instance(world());
  LevelLoader* loader = LevelLoader::instance(world());
  if (!Level || !loader || !manager || !manager->settings || manager->settings->arenaSettings.empty() ||
      !manager->settings->arenaSettings.front()) {
    engine::log::error("LevelButton on \"", gameObject().name(), "\": cannot load, missing ",
                       !Level ? "its Level" : !loader ? "the LevelLoader" : "a game manager with an arena");
    return;
  }
  loader->Load(*Level, *manager->settings->arenaSettings.front(), true, LevelLoader::MenuDelay);
}

void LevelButton::Lock() { showLock(true); }

void LevelButton::Unlock() { showLock(false); }

void LevelButton::showLock(bool locked) {
  if (lockImage) lockImage->setActive(locked);
  if (starsContainer) starsContainer->setActive(!locked);
  if (button) button->interactable = !locked;
}

void LevelButton::InitializeStarImages() {
  // Enabling runs this again, so the list is emptied first or it would grow by one set of stars
  // each time.
  starImages.clear();
  if (!starsContainer) {
    engine::log::error("LevelButton on \"", gameObject().name(), "\" has no starsContainer");
    return;
  }
  for (size_t i = 0; i < starsContainer->childCount(); ++i) {
    auto* image = starsContainer->child(i)->getComponent<engine::UiImage>();
    if (!image) {
      engine::log::error("LevelButton on \"", gameObject().name(), "\": star ", i, " has no Image");
      // A skipped child takes no place in starImages, so the later stars move down by one.
      continue;
    }
    image->picture = emptyStar;
    starImages.emplace_back(image);
  }
}

void LevelButton::SetStars(int stars) {
  // Only fills, so dropping from 3 stars to 1 needs InitializeStarImages first. With three images,
  // 5 fills all three, and 0 or less fills none.
  for (int i = 0; i < stars && i < static_cast<int>(starImages.size()); ++i) {
    if (engine::UiImage* image = starImages[static_cast<size_t>(i)].get()) image->picture = filledStar;
  }
}

void LevelButton::showWonStars() {
  InitializeStarImages();
  GameManager* manager = GameManager::Instance(world());
  if (!manager) return;
  // Only a level within its list's records has stars of its own.
  if (Level->index >= 0 && Level->index < manager->GetLevelCompletionCount(Level->gameMode)) SetStars(manager->GetStars(*Level));
}

void LevelButton::tutorialsfun() { world().loadScene("TutorialScene"); }

}  // namespace game
