#pragma once
// A sound of the game: a clip and the mixer group it plays through, so the
// volume switches reach it, at its volume. A hit's sound may spread: each time
// a little louder or softer (up to `loudnessSpreadDecibels` either way) and
// higher or lower (up to `pitchSpread`, a fraction), so a flurry of blows
// does not sound like one sample repeated.

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_group.h"

namespace game {

// Where in its spread one play of a sound lands: each -1 to 1, 0 the middle.
struct SoundVariation {
  float loudness = 0;
  float pitch = 0;
};

class Sound : public engine::DataAsset {
public:
  engine::AssetRef<engine::AudioClip> clip;
  engine::AssetRef<engine::MixerGroup> mixerGroup;
  float volume = 1;  // 0 to 1
  float loudnessSpreadDecibels = 0;
  float pitchSpread = 0;

  void fields(engine::FieldVisitor& v) override {
    v("clip", clip)("mixerGroup", mixerGroup)("volume", volume)("loudnessSpreadDecibels", loudnessSpreadDecibels)(
        "pitchSpread", pitchSpread);
  }

  bool spreads() const { return loudnessSpreadDecibels != 0 || pitchSpread != 0; }
  float volumeAt(SoundVariation at) const;  // 0 to 1
  float pitchAt(SoundVariation at) const { return 1 + pitchSpread * at.pitch; }
};

}  // namespace game
