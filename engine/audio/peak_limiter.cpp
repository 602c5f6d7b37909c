#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double SnapGap = 1e-6;  // -0.00001 dB
}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, int channels, Settings settings)
    : channels_(std::max(channels, 1)),
      ceiling_(settings.ceiling),
      releaseKeep_(std::exp(-1.0 / (std::max(settings.releaseSeconds, 1e-4f) * std::max(sampleRate, 1)))) {}

std::size_t PeakLimiter::process(float* samples, std::size_t frames) {
  std::size_t turnedDown = 0;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    float* at = samples + frame * static_cast<std::size_t>(channels_);
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(at[c]));
    const double wanted = peak > ceiling_ ? ceiling_ / peak : 1.0;
    gain_ = wanted < gain_ ? wanted : wanted + (gain_ - wanted) * releaseKeep_;
    if (wanted - gain_ < SnapGap) gain_ = wanted;  // the last of an exponential, unheard
    if (gain_ >= 1) continue;
    ++turnedDown;
    const auto gain = static_cast<float>(gain_);
    lowestGain_ = std::min(lowestGain_, gain);
    for (int c = 0; c < channels_; ++c) at[c] *= gain;
  }
  return turnedDown;
}

}  // namespace engine
