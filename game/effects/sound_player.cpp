#include "game/effects/sound_player.h"

namespace game {

void SoundPlayer::awake() {
  if (!world().claimSingleton(*this)) return;
  world().dontDestroyOnLoad(gameObject());
  for (engine::AudioSource* source : gameObject().getComponents<engine::AudioSource>()) audioSources.emplace_back(source);
}

engine::AudioSource& SoundPlayer::GetSourceForGroup(engine::MixerGroup* group) {
  for (const auto& source : audioSources) {
    if (source && source->outputAudioMixerGroup.get() == group) return *source;
  }
  auto& source = gameObject().addComponent<engine::AudioSource>();
  source.setOutputAudioMixerGroup(group);
  audioSources.emplace_back(&source);
  return source;
}

void SoundPlayer::Play(const Sound& sound, SoundVariation variation) {
  if (!sound.clip) return;
  GetSourceForGroup(sound.mixerGroup.get()).PlayOneShot(*sound.clip, sound.volumeAt(variation), sound.pitchAt(variation));
}

void PlaySound(engine::World& world, const engine::AssetRef<Sound>& sound, SoundVariation variation) {
  if (!sound) return;
  if (SoundPlayer* player = SoundPlayer::Instance(world)) player->Play(*sound, variation);
}

}  // namespace game
