#pragma once
// A mixer: the groups whose volume parameters it exposes. The asset holds no
// state; the values of its parameters belong to each world (Audio::setFloat).
//
//   {"AudioMixer": {"groups": ["audio/master.json", "audio/music.json", "audio/sound.json"]}}

#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/mixer_group.h"

namespace engine {

class AudioMixer : public DataAsset {
public:
  std::vector<AssetRef<MixerGroup>> groups;

  void fields(FieldVisitor& v) override { v("groups", groups); }
  // The group exposing `parameter`, or null.
  const MixerGroup* groupExposing(std::string_view parameter) const;
};

// Silent at this attenuation and below.
inline constexpr float SilentDecibels = -80;
// 10^(dB/20); exactly 0 at SilentDecibels or below.
float decibelsToGain(float decibels);

}  // namespace engine
