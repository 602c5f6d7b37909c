#pragma once
// White noise from a seed of the recipe's own (SplitMix64), so a sound comes
// out the same with every compiler and standard library.

#include <cstdint>

namespace synth {

class NoiseSource {
public:
  explicit NoiseSource(std::uint64_t seed) : state_(seed) {}

  // Uniform in [-1, 1).
  double next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1p-52 - 1.0;
  }

private:
  std::uint64_t state_;
};

}  // namespace synth
