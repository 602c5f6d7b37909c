#include "game/effects/sound.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"

namespace game {

float Sound::volumeAt(SoundVariation at) const {
  return std::clamp(volume * engine::decibelsToGain(loudnessSpreadDecibels * at.loudness), 0.0f, 1.0f);
}

}  // namespace game
