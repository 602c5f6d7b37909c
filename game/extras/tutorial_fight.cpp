/*
 * Loads the tutorial's level when the scene starts, then looks through the fighters for the one on
 * the left and gives it to the scripted driver. The load has to come first, since the search
 * relies on the fighters it makes.
 */
#include "game/extras/tutorial_fight.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/control/tap_single_controller_tutorial.h"
#include "game/core/level_loader.h"
#include "game/fighter/character.h"

namespace game {

void TutorialFight::start() {
  LevelLoader* loader = LevelLoader::instance(world());
  auto* driver = world().findObjectOfType<TapSingleControllerTutorial>();
  // All four are checked before loading, so a failed start builds nothing; the log names the first
  // one missing.
  if (!level || !arena || !loader || !driver) {
    engine::log::error("TutorialFight on \"", gameObject().name(), "\": cannot start, missing ",
                       !level ? "its level" : !arena ? "its arena" : !loader ? "the LevelLoader" : "a TapSingleControllerTutorial");
    return;
  }
  loader->Load(*level, *arena, false, 0);
  for (Character* fighter : world().findObjectsOfType<Character>()) {
    if (fighter->Side == Side::Left) return driver->AddCharacterToController(*fighter);
  }
  engine::log::error("TutorialFight on \"", gameObject().name(), "\": the level made no player fighter");
}

}  // namespace game
