#pragma once
// The filters a layer's source goes through: one-pole low-pass and high-pass
// (6 dB per octave, gentle enough to shape noise), and a resonant band-pass
// (a biquad of unit gain at its centre) for knocks, rings and whooshes.

#include "tools/sound-synth/curve.h"

namespace synth {

enum class FilterKind { LowPass, HighPass, BandPass };

struct FilterSpec {
  FilterKind kind = FilterKind::LowPass;
  Curve cutoff;      // Hz: the corner, or the centre of a band-pass
  double q = 0.707;  // band-pass only: centre / bandwidth
};

class Filter {
public:
  Filter(FilterKind kind, double q, int rate) : kind_(kind), q_(q), rate_(rate) {}

  double process(double x, double cutoff);

private:
  void tune(double cutoff);

  FilterKind kind_;
  double q_;
  int rate_;
  double tunedTo_ = 0;
  // One-pole: the smoothing step and the low-passed value.
  double step_ = 0, low_ = 0;
  // Band-pass (transposed direct form II): coefficients over a0, and state.
  double b0_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

}  // namespace synth
