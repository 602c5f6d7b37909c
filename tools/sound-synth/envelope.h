#pragma once
// How loud a layer is over its time: a straight rise, an exponential fall
// towards the sustain level while held, a straight fall to silence after.

#include <limits>

namespace synth {

struct Envelope {
  double attack = 0.002;                                   // seconds from silence to full
  double decay = std::numeric_limits<double>::infinity();  // seconds to fall by a factor e towards sustain
  double sustain = 0;                                      // 0..1
  double release = 0.01;                                   // seconds from the end of the hold to silence

  // `gate`: how long the layer is held, from its start.
  double gain(double seconds, double gate) const;
};

}  // namespace synth
