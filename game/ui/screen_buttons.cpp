/*
 * Most of these clicks ask the menu controller for a screen by name; replay first has the loader
 * load its last level again, and the store also covers the screen and clears the arena. A missing
 * reference is reported, and only the store goes on without it.
 */
#include "game/ui/screen_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/arena.h"
#include "game/core/level_loader.h"
#include "game/ui/fader.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_controller.h"

namespace game {

void ReplayButton::OnClick() {
  LevelLoader* loader = LevelLoader::instance(world());
  // The level and the arena are the loader's own last selection, so a replay needs one earlier
  // load in this loader.
  if (!loader || !loader->selectedLevel || !loader->selectedArenaSettings) {
    engine::log::error("ReplayButton on \"", gameObject().name(), "\": ",
                       loader ? "no level played yet to replay" : "no LevelLoader in the scene");
    return;
  }
  loader->Load(*loader->selectedLevel, *loader->selectedArenaSettings, true, LoadDelay);
  MenuController::Instance(world()).Transition("Match");
}

void SettingsButton::OnClick() { MenuController::Instance(world()).Transition("Settings"); }

void VSButton::OnClick() { MenuController::Instance(world()).Transition("Versus"); }

void AnimationTriggerButton::OnClick() {
  if (animator) {
    animator->setTrigger(trigger);
  } else {
    engine::log::error("AnimationTriggerButton on \"", gameObject().name(), "\": no animator set");
  }
}

void StoreButton::OnClick() {
  if (Fader* fader = world().findObjectOfType<Fader>(true)) {
    // Without a menu button's request the uncover would show the fight being
    // cleared over the store; one already made keeps its way.
    MenuButton::Request& request = MenuButton::request(world());
    if (!request.ischeckPause) request = {true, true};
    fader->FadeIn(CoverDuration);
  } else {
    engine::log::error("StoreButton on \"", gameObject().name(), "\": no Fader in the scene to cover the way");
  }
  MenuController::Instance(world()).Transition("Store");
  // Half a second into the one-second cover, so the arena does not vanish in plain sight.
  invoke("DestroyArena", DestroyArenaDelay);
}

void StoreButton::DestroyArena() {
  // Looked up only now, since the arena may have gone during the delay; with none there is nothing
  // to do.
  if (Arena* arena = world().findObjectOfType<Arena>(true)) world().destroy(arena->gameObject());
}

}  // namespace game
