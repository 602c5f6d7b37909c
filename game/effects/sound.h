#pragma once
// A sound of the game: a clip and the mixer group it plays through, so the
// volume switches reach it.

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_group.h"

namespace game {

class Sound : public engine::DataAsset {
public:
  engine::AssetRef<engine::AudioClip> clip;
  engine::AssetRef<engine::MixerGroup> mixerGroup;

  void fields(engine::FieldVisitor& v) override { v("clip", clip)("mixerGroup", mixerGroup); }
};

}  // namespace game
