#pragma once
// What the output does to the sum of every voice before the device hears it.
// Each clip is decoded `HeadroomDecibels` below its own level, so the mixer's
// 16-bit sum has room for several loud voices at once without saturating;
// here that gain is made up again and the limiter holds the peaks under full
// scale. A lone sound comes out as it was authored.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/audio/peak_limiter.h"

namespace engine {

class MasterStage {
public:
  static constexpr float HeadroomDecibels = 12;
  static float headroomGain();  // below 1: what a decoded clip is scaled by

  // Scales a decoded clip's samples down by the headroom.
  static void makeHeadroom(std::int16_t* samples, std::size_t count);

  MasterStage(int sampleRate, int channels);

  // The mixer's sum, in place: made up, limited, back to 16 bits.
  void process(std::int16_t* samples, std::size_t count);

  // What the stage has seen, for the log and measurements (read from any thread).
  struct Tally {
    std::uint64_t samples = 0;
    std::uint64_t saturated = 0;  // at full scale in the mixer's own sum: clipped before the stage
    std::uint64_t limited = 0;    // frames the limiter turned down
    float deepestGain = 1;        // the lowest gain the limiter took
  };
  Tally tally() const;

private:
  int channels_;
  PeakLimiter limiter_;
  float buffer_[2048];  // a block of the mix at a time, so no allocation on the audio thread
  std::atomic<std::uint64_t> samples_{0}, saturated_{0}, limited_{0};
  std::atomic<float> deepestGain_{1};
};

}  // namespace engine
