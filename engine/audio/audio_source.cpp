#include "engine/audio/audio_source.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale, float pitch) {
  Audio::of(world()).play(*this, sound, outputAudioMixerGroup.get(), volume * volumeScale, false,
                          Audio::VoiceKind::Sound, 1, pitch);
}

void AudioSource::Play() {
  if (!clip) {
    log::warn("AudioSource on ", gameObject().name(), " has no clip to play");
    return;
  }
  Audio& audio = Audio::of(world());
  // Must come before the assignment below, which overwrites the old voice's id.
  audio.stop(own_);
  own_ = audio.play(*this, *clip, outputAudioMixerGroup.get(), volume, loop);
}

void AudioSource::Stop() {
  if (Audio* audio = world().services().find<Audio>()) audio->stopAll(*this);
  own_ = 0;
}

bool AudioSource::isPlaying() const {
  const Audio* audio = world().services().find<Audio>();
  return audio && audio->isPlaying(*this);
}

void AudioSource::setOutputAudioMixerGroup(MixerGroup* group) {
  outputAudioMixerGroup = group;
  if (Audio* audio = world().services().find<Audio>()) audio->route(*this, group);
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::onDisable() { Stop(); }

}  // namespace engine
