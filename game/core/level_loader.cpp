#include "game/core/level_loader.h"

#include "engine/log/log.h"
#include "game/core/arena.h"
#include "game/core/game_manager.h"
#include "game/session/session_choices.h"
#include "game/fighter/character.h"
#include "game/fighter/custom_character_controller.h"
#include "game/fighter/helmet.h"
#include "game/fighter/launch_suriken.h"
#include "game/fighter/weapon.h"

namespace game {

namespace {

// Destroys the whole object that carries a T, not just the component.
template <class T>
void destroyEvery(engine::World& world) {
  for (T* found : world.findObjectsOfType<T>(true)) world.destroy(found->gameObject());
}

}  // namespace

void LevelLoader::awake() {
  gameManager = world().findObjectOfType<GameManager>(true);
  world().singleton<LevelLoader>() = this;
}

void LevelLoader::Load(Level& level, ArenaSettings& arenaSettings, bool fade, float delay) {
  selectedLevel = &level;
  selectedArenaSettings = &arenaSettings;
  if (!fade) return LoadImmediately();
  OnCoveringForLoad(world()).raise();
  loadTimer = delay;
  isLoadingLevel = true;
}

// Starts no fade of its own. An empty default level or arena is noticed only when the timer ends,
// where LoadImmediately reports it.
void LevelLoader::LoadDefaultLevel(float delay) {
  selectedLevel = defaultLevel.get();
  selectedArenaSettings = defaultArena;
  isLoadingLevel = true;
  loadTimer = delay;
}

void LevelLoader::ReloadSelectedLevel() {
  if (!selectedLevel || !selectedArenaSettings) {
    engine::log::error("LevelLoader: no level has been loaded to load again");
    return;
  }
  Load(*selectedLevel, *selectedArenaSettings, true, MenuDelay);
}

void LevelLoader::update() {
  if (loadTimer < 0 || !isLoadingLevel) return;
  // Unscaled time keeps a slowed knockout from stretching the wait. A delay of 0 still passes the
  // check above and loads on the next update.
  loadTimer -= static_cast<float>(world().time().unscaledDeltaTime());
  if (loadTimer <= 0) LoadImmediately();
}

void LevelLoader::LoadImmediately() {
  isLoadingLevel = false;
  if (!selectedLevel || !selectedArenaSettings) {
    engine::log::error("LevelLoader: nothing to load (no level or no arena chosen)");
    return;
  }
  Level& level = *selectedLevel;
  ClearLastArena();
  Arena* arena = LoadArena(*selectedArenaSettings);
  if (!arena) return;
  PickedLevel& selection = SessionChoices::of(world()).level;
  selection.ischeckRopeEnable = level.ischeckRope;
  selection.ischeckShurikenEnable = level.ishcekShuriken;
  for (const WallData& wall : level.walls) arena->LoadWall(wall);
  placeEnemies(*arena, level);

  if (!gameManager) gameManager = world().findObjectOfType<GameManager>(true);
  auto placePlayer = [&](std::optional<CharacterData> GameData::*look, const char* which) {
    std::optional<CharacterData>* data = gameManager ? &(gameManager->GameData().*look) : nullptr;
    if (!data || !*data) {
      engine::log::error("LevelLoader: no ", which, " to place (the scene has no GameManager with a saved look)");
      return;
    }
    arena->LoadCharacter(**data);
  };
  if (!level.excludePlayer) placePlayer(&GameData::player1CharacterData, "player1CharacterData");
  if (level.enemyType == EnemyType::Human) placePlayer(&GameData::player2CharacterData, "player2CharacterData");

  OnLevelBuilt(world()).raise();
  OnFinishedLoadingLevel(world()).raise(level);
}

void LevelLoader::placeEnemies(Arena& arena, Level& level) {
  for (const engine::AssetRef<CharacterSettings>& settings : level.enemyCharacters) {
    if (!settings) continue;
    CharacterData data(*settings);  // the level's own, never saved
    Character* fighter = arena.LoadCharacter(data);
    if (!fighter) continue;
    if (!enemyControllerTemplate || !enemyControllerTemplate->isBuilt()) {
      engine::log::error("LevelLoader: no enemyControllerTemplate; the computer's fighter stands still");
    } else {
      if (auto* controller = CustomCharacterController::Make(world(), *enemyControllerTemplate)) {
        controller->AddCharacterToController(*fighter);
        enemyControllers.push_back(controller);
      } else {
        engine::log::error("LevelLoader: the enemyControllerTemplate has no character controller");
      }
    }
    world().service<Shared>().EnemyCharacter = &fighter->gameObject();
  }
}

// Returns null, after logging why, when the template is absent or not built or its root has no
// Arena. In the last case the object just made is destroyed again, so nothing stray stays in the
// scene.
Arena* LevelLoader::LoadArena(ArenaSettings& arenaSettings) {
  if (!arenaSettings.arenaTemplate || !arenaSettings.arenaTemplate->isBuilt()) {
    engine::log::error("LevelLoader: the arena \"", arenaSettings.arenaName, "\" has no arenaTemplate");
    return nullptr;
  }
  const engine::Vec3 at = arenaSpawnPoint ? arenaSpawnPoint->position() : engine::Vec3{0, 0, 0};
  engine::GameObject& made = world().instantiate(arenaSettings.arenaTemplate->root(), at, 0);
  auto* arena = made.getComponent<Arena>();
  if (!arena) {
    engine::log::error("LevelLoader: the arena \"", arenaSettings.arenaName, "\" has no Arena on its root");
    world().destroy(made);
    return nullptr;
  }
  arena->LoadBackground(arenaSettings.background.get());
  return arena;
}

void LevelLoader::ClearLastArena() {
  // Looks for a single arena, which is enough as long as every load clears before it makes the
  // next.
  if (auto* arena = world().findObjectOfType<Arena>(true)) world().destroy(arena->gameObject());
  destroyEvery<Helmet>(world());
  destroyEvery<HelmetPart>(world());
  destroyEvery<Weapon>(world());
  // Walls, a throwing weapon nobody took up and blades still in flight stand
  // outside the arena: without this they would pile up level after level.
  Arena::Shared& arenas = Arena::shared(world());
  for (const auto& wall : arenas.walls) {
    if (wall) world().destroy(*wall);
  }
  arenas.walls.clear();
  if (arenas.st_shuriken) world().destroy(*arenas.st_shuriken);
  destroyEvery<FreezeKnife>(world());
  for (auto it = enemyControllers.rbegin(); it != enemyControllers.rend(); ++it) {
    if (*it) world().destroy((*it)->gameObject());
  }
  enemyControllers.clear();
}

}  // namespace game
