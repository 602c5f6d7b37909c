#pragma once
// The one sound player: one audio source per mixer group on its own object,
// made the first time a group is used; sounds of a group overlap on its source.
// It outlives scene loads.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/effects/sound.h"

namespace game {

class SoundPlayer : public engine::Component {
public:
  static SoundPlayer* Instance(engine::World& world) { return world.singleton<SoundPlayer>().get(); }

  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  void Play(const Sound& sound, SoundVariation variation = {});
  engine::AudioSource& GetSourceForGroup(engine::MixerGroup* group);

protected:
  void awake() override;
};

// Plays `sound` through the world's sound player, when there are both.
void PlaySound(engine::World& world, const engine::AssetRef<Sound>& sound, SoundVariation variation = {});

}  // namespace game
