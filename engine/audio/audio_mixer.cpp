/*
 * Finds the first group that exposes a parameter and turns decibels into linear gain.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace engine {

const MixerGroup* AudioMixer::groupExposing(std::string_view parameter) const {
  for (const AssetRef<MixerGroup>& group : groups) {
    if (group && group->volumeParameter == parameter) return group.get();
  }
  return nullptr;
}

float decibelsToGain(float decibels) {
  // At -20 dB this gives 10^-1, or 0.1.
  return decibels <= SilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
