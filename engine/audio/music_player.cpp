/*
 * Holds one current voice and leaves the outgoing one to Audio to fade away untracked.
 */
#include "engine/audio/music_player.h"

namespace engine {

void MusicPlayer::playMusic(const AudioClip& music, float fadeSeconds) {
  Audio& audio = Audio::of(world());
  if (music_ == &music && audio.isPlaying(voice_)) return;
  const bool fades = fadeSeconds > 0;
  // Runs before voice_ is overwritten, since the fade-out needs the old id.
  stopMusic(fadeSeconds);
  voice_ = audio.play(*this, music, outputAudioMixerGroup.get(), volume, true, Audio::VoiceKind::Music, fades ? 0 : 1);
  if (fades) audio.fade(voice_, 1, fadeSeconds, false);
  // Id 0 means nothing started, so the next call tries again.
  music_ = voice_ ? &music : nullptr;
}

void MusicPlayer::stopMusic(float fadeSeconds) {
  if (Audio* audio = world().services().find<Audio>()) audio->fade(voice_, 0, fadeSeconds, true);
  voice_ = 0;
  music_ = nullptr;
}

void MusicPlayer::onDisable() {
  // Also reaches voices still fading out, whose ids are already dropped.
  if (Audio* audio = world().services().find<Audio>()) audio->stopAll(*this);
  voice_ = 0;
  music_ = nullptr;
}

}  // namespace engine
