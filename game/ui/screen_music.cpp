/*
 * Asks the scene's music player for this screen's clip in start and at each later enabling.
 */
#include "game/ui/screen_music.h"

#include "engine/audio/music_player.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace game {

void ScreenMusic::onEnable() {
  // The first enabling comes before start and is skipped; start then plays, so the music is not
  // asked for twice.
  if (started_) play();
}

void ScreenMusic::start() {
  started_ = true;
  play();
}

void ScreenMusic::play() {
  if (!music || !music->clip) return;
  engine::MusicPlayer* player = world().findObjectOfType<engine::MusicPlayer>();
  if (!player) {
    engine::log::error("ScreenMusic on \"", gameObject().name(), "\": the scene has no MusicPlayer");
    return;
  }
  player->playMusic(*music->clip, fadeSeconds);
}

}  // namespace game
