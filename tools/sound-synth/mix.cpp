/*
 * Adds layers into a buffer of samples, then filters, fades and scales that buffer in place before
 * converting it to 16 bits. The conversion does not clamp, so it depends on the scaling having
 * brought the peak to full scale or below.
 */
#include "tools/sound-synth/mix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/sound-synth/filter.h"

namespace synth {

void mixAt(std::vector<double>& mix, const std::vector<double>& layer, std::size_t start, Ends ends) {
  const std::size_t size = mix.size();
  for (std::size_t i = 0; i < layer.size(); ++i) {
    std::size_t at = start + i;
    if (at >= size) {
      if (ends == Ends::Cut) break;
      // A remainder, not one subtraction, because a layer may be longer than the loop: position
      // 215 in 100 samples lands at 15.
      at %= size;
    }
    mix[at] += layer[i];
  }
}

void removeDc(std::vector<double>& sound, int rate, Ends ends) {
  constexpr double Corner = 30;
  Filter highPass(FilterKind::HighPass, 0, rate);
  if (ends == Ends::Wrap) {
    // This pass drops its output and only settles the filter's state, which the pass below starts
    // from.
    for (double x : sound) highPass.process(x, Corner);
  }
  for (double& x : sound) x = highPass.process(x, Corner);
}

void fadeEnds(std::vector<double>& sound, std::size_t in, std::size_t out) {
  const std::size_t size = sound.size();
  for (std::size_t i = 0; i < std::min(in, size); ++i) sound[i] *= static_cast<double>(i) / in;
  for (std::size_t i = 0; i < std::min(out, size); ++i) sound[size - 1 - i] *= static_cast<double>(i) / out;
}

void normalise(std::vector<double>& sound, double peakDb) {
  double peak = 0;
  for (double x : sound) peak = std::max(peak, std::abs(x));
  if (peak == 0) throw std::invalid_argument("is silent");
  // With peakDb -1 the target is about 0.891, so a peak of 0.5 is scaled by about 1.78.
  const double scale = std::pow(10.0, peakDb / 20) / peak;
  for (double& x : sound) x *= scale;
}

std::vector<std::int16_t> toPcm16(const std::vector<double>& sound) {
  std::vector<std::int16_t> pcm(sound.size());
  std::ranges::transform(sound, pcm.begin(),
                         [](double x) { return static_cast<std::int16_t>(std::lround(x * 32767)); });
  return pcm;
}

}  // namespace synth
