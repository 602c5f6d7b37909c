#pragma once
// The last stage of the mix: a peak limiter that holds the sum of every
// voice under a ceiling. No look-ahead (a frame over the ceiling takes its
// gain at once, so no sample ever passes it) and a smooth release back to
// unity, so overlapping hits duck the mix for a moment instead of clipping.

#include <cstddef>

namespace engine {

class PeakLimiter {
public:
  struct Settings {
    float ceiling = 0.944f;        // -0.5 dBFS
    float releaseSeconds = 0.15f;  // time constant of the gain's return to 1
  };

  PeakLimiter(int sampleRate, int channels, Settings settings);

  // Limits `frames` interleaved frames in place; the channels of a frame
  // share one gain, so the stereo picture holds. Returns how many frames it
  // turned down.
  std::size_t process(float* samples, std::size_t frames);
  float gain() const { return static_cast<float>(gain_); }  // 1: nothing limited
  float lowestGain() const { return lowestGain_; }  // the deepest it has gone

private:
  int channels_;
  float ceiling_;
  // Kept in doubles: in floats the release's step near 1 is below a float's
  // and the gain would stall short of 1 for good.
  double releaseKeep_;  // the share of the gap to 1 kept per frame
  double gain_ = 1;
  float lowestGain_ = 1;
};

}  // namespace engine
