/*
 * Renders one layer sample by sample: the oscillator, then the filters in list order, then level,
 * envelope and tremolo. Curves are read at the layer's own time, so its delay plays no part here.
 */
#include "tools/sound-synth/layer.h"

#include <cmath>
#include <numbers>

namespace synth {

std::vector<double> renderLayer(const Layer& layer, double transpose, double hold, int rate) {
  const auto length = static_cast<std::size_t>(std::lround((hold + layer.envelope.release) * rate));
  std::vector<double> out(length);
  Oscillator source(layer.wave, layer.seed);
  std::vector<Filter> filters;
  for (const FilterSpec& spec : layer.filters) filters.emplace_back(spec.kind, spec.q, rate);
  double tremoloPhase = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / rate;
    double x = source.next(layer.frequency.at(t) * transpose / rate);
    for (std::size_t f = 0; f < filters.size(); ++f) x = filters[f].process(x, layer.filters[f].cutoff.at(t));
    const double dip = layer.tremoloDepth * 0.5 * (1 - std::cos(2 * std::numbers::pi * tremoloPhase));
    // The phase is summed step by step instead of computed from t, so a changing rate bends the
    // tremolo without a jump.
    tremoloPhase += layer.tremoloRate.at(t) / rate;
    if (tremoloPhase >= 1) tremoloPhase -= 1;
    out[i] = x * layer.level * layer.envelope.gain(t, hold) * (1 - dip);
  }
  return out;
}

}  // namespace synth
