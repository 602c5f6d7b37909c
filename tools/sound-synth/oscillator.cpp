#include "tools/sound-synth/oscillator.h"

#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Rounds the jump of a square or a saw over the sample on either side of it,
// which takes most of the aliasing out of their harmonics (PolyBLEP).
double smoothedJump(double phase, double cycles) {
  if (phase < cycles) {
    const double t = phase / cycles;
    return t + t - t * t - 1;
  }
  if (phase > 1 - cycles) {
    const double t = (phase - 1) / cycles;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

double Oscillator::next(double cycles) {
  double value = 0;
  switch (wave_) {
    case Wave::Sine:
      value = std::sin(2 * std::numbers::pi * phase_);
      break;
    case Wave::Square: {
      const double half = phase_ < 0.5 ? phase_ + 0.5 : phase_ - 0.5;
      value = (phase_ < 0.5 ? 1 : -1) + smoothedJump(phase_, cycles) - smoothedJump(half, cycles);
      break;
    }
    case Wave::Saw:
      value = 2 * phase_ - 1 - smoothedJump(phase_, cycles);
      break;
    case Wave::Triangle: {
      const double shifted = phase_ < 0.25 ? phase_ + 0.75 : phase_ - 0.25;
      value = 4 * std::abs(shifted - 0.5) - 1;
      break;
    }
    case Wave::Noise:
      return noise_.next();
  }
  phase_ += cycles;
  if (phase_ >= 1) phase_ -= 1;
  return value;
}

}  // namespace synth
