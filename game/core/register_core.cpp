#include "game/core/register_core.h"

#include "engine/core/type_registry.h"
#include "game/core/arena.h"
#include "game/core/arena_settings.h"
#include "game/core/fight_camera.h"
#include "game/core/fight_camera_settings.h"
#include "game/core/game_manager.h"
#include "game/core/game_settings.h"
#include "game/core/instant_replay.h"
#include "game/core/knockout_vibration.h"
#include "game/core/level.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"
#include "game/core/music_ducking.h"
#include "game/core/ring_out.h"
#include "game/core/score_panel.h"
#include "game/core/time_controller.h"

namespace game {

void registerCoreTypes(engine::TypeRegistry& types) {
  types.dataAsset<GameSettings>("GameSettings");
  types.dataAsset<Level>("Level");
  types.dataAsset<ArenaSettings>("ArenaSettings");
  types.dataAsset<FightCameraSettings>("FightCameraSettings");
  types.component<GameManager>("GameManager");
  types.component<MatchController>("MatchController")
      .op("NextRound", &MatchController::NextRound)
      .op("IncrementLeftScorePanel", &MatchController::IncrementLeftScorePanel)
      .op("IncrementRightScorePanel", &MatchController::IncrementRightScorePanel)
      .op("startMatchrevive", &MatchController::startMatchrevive);
  types.component<MusicDucking>("MusicDucking");
  types.component<KnockoutVibration>("KnockoutVibration");
  types.component<ScorePanel>("ScorePanel")
      .op("IncrementScore", &ScorePanel::IncrementScore)
      .op("ResetScore", &ScorePanel::ResetScore);
  types.component<Arena>("Arena").op("intializationRope", &Arena::intializationRope);
  types.component<LevelLoader>("LevelLoader")
      .op("ReloadSelectedLevel", &LevelLoader::ReloadSelectedLevel)
      .op("LoadImmediately", &LevelLoader::LoadImmediately)
      .op("ClearLastArena", &LevelLoader::ClearLastArena);
  types.component<RingOut>("RingOut");
  types.component<InstantReplay>("InstantReplay");
  types.component<FightCamera>("FightCamera");
  types.component<TimeController>("TimeController").op("ResetTimeScale", &TimeController::ResetTimeScale);
}

}  // namespace game
