#include "game/core/music_ducking.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/core/match_controller.h"

namespace game {

void MusicDucking::onEnable() {
  if (!mixer) engine::log::error("MusicDucking on \"", gameObject().name(), "\" has no mixer");
  MatchController::OnRoundEnded(world()).subscribe(this, [this] { glide(duckDecibels, downSeconds); });
  MatchController::OnRoundStarted(world()).subscribe(this, [this] { glide(0, upSeconds); });
  MatchController::OnMatchDecided(world()).subscribe(this, [this](MatchOutcome) { glide(0, upSeconds); });
}

void MusicDucking::onDisable() {
  MatchController::OnRoundEnded(world()).unsubscribe(this);
  MatchController::OnRoundStarted(world()).unsubscribe(this);
  MatchController::OnMatchDecided(world()).unsubscribe(this);
  // A fight left mid-knockout leaves no dip behind (and a world never heard has none).
  engine::Audio* audio = world().services().find<engine::Audio>();
  if (audio && mixer) audio->setFloat(*mixer, volumeParameter, 0);
}

void MusicDucking::glide(float decibels, float seconds) {
  if (mixer) engine::Audio::of(world()).glideFloat(*mixer, volumeParameter, decibels, seconds);
}

}  // namespace game
