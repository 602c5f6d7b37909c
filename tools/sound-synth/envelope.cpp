/*
 * Multiplies rise, decay and release factors, so a release that begins during the attack scales a
 * level that is still rising.
 */
#include "tools/sound-synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Envelope::gain(double seconds, double gate) const {
  const double rise = seconds < attack ? seconds / attack : 1;
  const double fall = seconds < attack ? 1 : sustain + (1 - sustain) * std::exp(-(seconds - attack) / decay);
  const double end = seconds < gate ? 1 : std::max(0.0, 1 - (seconds - gate) / release);
  return rise * fall * end;
}

}  // namespace synth
