#pragma once
// One voice of a sound: a source, its pitch over time, its filters, its
// envelope and level. An effect mixes layers at their delays; a music track
// plays its layers at every note of its pattern.

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/sound-synth/curve.h"
#include "tools/sound-synth/envelope.h"
#include "tools/sound-synth/filter.h"
#include "tools/sound-synth/oscillator.h"

namespace synth {

struct Layer {
  Wave wave = Wave::Sine;
  Curve frequency{440};  // Hz; unused by noise
  std::vector<FilterSpec> filters;
  Envelope envelope;
  Curve tremoloRate;        // Hz of a periodic dip in level (a spin, a flutter)
  double tremoloDepth = 0;  // 0..1: how deep the dip goes
  double level = 1;
  double delay = 0;            // seconds from the start of the sound or the note
  std::optional<double> hold;  // seconds held before the release; the rest of the sound or the note by default
  std::uint64_t seed = 1;      // of the noise
};

// The layer on its own, from its start to the end of its release, held for
// `hold` seconds, its pitch times `transpose`.
std::vector<double> renderLayer(const Layer& layer, double transpose, double hold, int rate);

}  // namespace synth
