#pragma once
// The bytes of a WAV file: 16-bit PCM, mono.

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

std::string wavBytes(const std::vector<std::int16_t>& samples, int rate);

}  // namespace synth
