#pragma once
// Putting layers together and finishing a sound for the game.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// Adds `layer` into `mix` from `start` on. What runs past the end is dropped,
// or, for a loop, wraps round to its start.
enum class Ends { Cut, Wrap };
void mixAt(std::vector<double>& mix, const std::vector<double>& layer, std::size_t start, Ends ends);

// A 30 Hz high-pass against a DC offset. A loop is filtered as if it had
// already played once, so its end and its start still join.
void removeDc(std::vector<double>& sound, int rate, Ends ends);

// Straight fades of `in` and `out` samples; the first and last samples become 0.
void fadeEnds(std::vector<double>& sound, std::size_t in, std::size_t out);

// Scales the sound so its highest sample is at `peakDb` dBFS. Throws
// std::invalid_argument for a silent sound.
void normalise(std::vector<double>& sound, double peakDb);

// Full scale is 32767; samples must already be within [-1, 1].
std::vector<std::int16_t> toPcm16(const std::vector<double>& sound);

}  // namespace synth
