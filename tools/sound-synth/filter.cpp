#include "tools/sound-synth/filter.h"

#include <cmath>
#include <numbers>

namespace synth {

void Filter::tune(double cutoff) {
  tunedTo_ = cutoff;
  const double w = 2 * std::numbers::pi * cutoff / rate_;
  if (kind_ != FilterKind::BandPass) {
    step_ = 1 - std::exp(-w);
    return;
  }
  // The sine from the cosine, w being below pi: one libm call whose result
  // cannot depend on the optimiser merging it with another.
  const double c = std::cos(w);
  const double alpha = std::sqrt(1 - c * c) / (2 * q_);
  const double a0 = 1 + alpha;
  b0_ = alpha / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

double Filter::process(double x, double cutoff) {
  if (cutoff != tunedTo_) tune(cutoff);
  if (kind_ != FilterKind::BandPass) {
    low_ += step_ * (x - low_);
    return kind_ == FilterKind::LowPass ? low_ : x - low_;
  }
  const double y = b0_ * x + z1_;
  z1_ = -a1_ * y + z2_;
  z2_ = -b0_ * x - a2_ * y;
  return y;
}

}  // namespace synth
