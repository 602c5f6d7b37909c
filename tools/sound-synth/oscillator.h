#pragma once
// The sources of every layer: four waves and white noise.

#include <cstdint>

#include "tools/sound-synth/noise.h"

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

class Oscillator {
public:
  Oscillator(Wave wave, std::uint64_t seed) : wave_(wave), noise_(seed) {}

  // The next sample, the wave advancing by `cycles` (frequency / sample rate,
  // below 0.5). Noise ignores it.
  double next(double cycles);

private:
  Wave wave_;
  double phase_ = 0;  // [0, 1), 0 where a sine or a triangle rises through zero
  NoiseSource noise_;
};

}  // namespace synth
