#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels, Settings settings)
    : channels_(std::max(channels, 1)),
      ceiling_(settings.ceiling),
      releaseKeep_(std::exp(-1.0f / (std::max(settings.releaseSeconds, 1e-4f) * static_cast<float>(std::max(sampleRate, 1))))) {}

std::size_t PeakLimiter::process(float* samples, std::size_t frames) {
  std::size_t turnedDown = 0;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    float* at = samples + frame * static_cast<std::size_t>(channels_);
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(at[c]));
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    gain_ = wanted < gain_ ? wanted : wanted + (gain_ - wanted) * releaseKeep_;
    if (gain_ >= 1) continue;
    ++turnedDown;
    lowestGain_ = std::min(lowestGain_, gain_);
    for (int c = 0; c < channels_; ++c) at[c] *= gain_;
  }
  return turnedDown;
}

}  // namespace engine
