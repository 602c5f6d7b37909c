#include "engine/audio/master_stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float FullScale = 32768.0f;
}

float MasterStage::headroomGain() { return std::pow(10.0f, -HeadroomDecibels / 20); }

void MasterStage::makeHeadroom(std::int16_t* samples, std::size_t count) {
  const float gain = headroomGain();
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(std::lround(samples[i] * gain));
}

MasterStage::MasterStage(int sampleRate, int channels)
    : channels_(std::max(channels, 1)), limiter_(sampleRate, channels_, PeakLimiter::Settings{}) {}

void MasterStage::process(std::int16_t* samples, std::size_t count) {
  const float makeUp = 1 / headroomGain();
  const std::size_t block = sizeof(buffer_) / sizeof(buffer_[0]) / static_cast<std::size_t>(channels_) *
                            static_cast<std::size_t>(channels_);
  std::uint64_t saturated = 0, limited = 0;
  for (std::size_t start = 0; start < count; start += block) {
    const std::size_t n = std::min(block, count - start);
    std::int16_t* in = samples + start;
    for (std::size_t i = 0; i < n; ++i) {
      if (in[i] >= 32767 || in[i] <= -32768) ++saturated;
      buffer_[i] = in[i] / FullScale * makeUp;
    }
    limited += limiter_.process(buffer_, n / static_cast<std::size_t>(channels_));
    for (std::size_t i = 0; i < n; ++i) {
      in[i] = static_cast<std::int16_t>(std::clamp(std::lround(buffer_[i] * FullScale), -32768L, 32767L));
    }
  }
  samples_.fetch_add(count, std::memory_order_relaxed);
  saturated_.fetch_add(saturated, std::memory_order_relaxed);
  limited_.fetch_add(limited, std::memory_order_relaxed);
  deepestGain_.store(limiter_.lowestGain(), std::memory_order_relaxed);
}

MasterStage::Tally MasterStage::tally() const {
  return {samples_.load(std::memory_order_relaxed), saturated_.load(std::memory_order_relaxed),
          limited_.load(std::memory_order_relaxed), deepestGain_.load(std::memory_order_relaxed)};
}

}  // namespace engine
