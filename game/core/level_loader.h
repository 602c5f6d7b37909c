#pragma once
// Turns a level and an arena into the fight: clears what the last level left,
// makes the arena, its walls, the computer's fighters with a controller each
// and the players' fighters, then announces the load (the fader listens).
// Loads asked with a delay wait in real time behind the fade.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/core/arena_settings.h"
#include "game/core/level.h"

namespace game {

class Arena;
class CustomCharacterController;
class GameManager;

class LevelLoader : public engine::Component {
public:
  static constexpr float MenuDelay = 0.9f;  // real seconds behind the fade

  struct Shared {
    engine::Event<> OnCoveringForLoad;  // a faded load began: the screen goes dark while it waits
    engine::Event<> OnLevelBuilt;       // the fight stands, just before OnFinishedLoadingLevel
    engine::Event<Level&> OnFinishedLoadingLevel;
    engine::Ref<engine::GameObject> EnemyCharacter;  // the computer's fighter placed last
  };
  static engine::Event<Level&>& OnFinishedLoadingLevel(engine::World& world) {
    return world.service<Shared>().OnFinishedLoadingLevel;
  }
  static engine::Event<>& OnCoveringForLoad(engine::World& world) { return world.service<Shared>().OnCoveringForLoad; }
  static engine::Event<>& OnLevelBuilt(engine::World& world) { return world.service<Shared>().OnLevelBuilt; }
  static engine::GameObject* EnemyCharacter(engine::World& world) { return world.service<Shared>().EnemyCharacter.get(); }
  static LevelLoader* instance(engine::World& world) { return world.singleton<LevelLoader>().get(); }

  engine::Ref<engine::Transform> arenaSpawnPoint;
  engine::AssetRef<Level> defaultLevel;
  engine::AssetRef<ArenaSettings> defaultArena;
  engine::AssetRef<engine::Template> enemyControllerTemplate;

  engine::Ref<GameManager> gameManager;
  engine::Ref<Level> selectedLevel;
  engine::AssetRef<ArenaSettings> selectedArenaSettings;
  std::vector<engine::Ref<CustomCharacterController>> enemyControllers;
  bool isLoadingLevel = false;
  float loadTimer = 0;

  void fields(engine::FieldVisitor& v) override {
    v("arenaSpawnPoint", arenaSpawnPoint)("defaultLevel", defaultLevel)("defaultArena", defaultArena)(
        "enemyControllerTemplate", enemyControllerTemplate);
  }

  void Load(Level& level, ArenaSettings& arenaSettings, bool fade, float delay);
  void LoadDefaultLevel(float delay);
  void ReloadSelectedLevel();
  void LoadImmediately();
  Arena* LoadArena(ArenaSettings& arenaSettings);
  void ClearLastArena();

protected:
  void awake() override;
  void update() override;

private:
  void placeEnemies(Arena& arena, Level& level);
};

}  // namespace game
