/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, with numbers
 * written byte by byte so that the machine's own byte order doesn't matter.
 */
#include "tools/sound-synth/wav.h"

namespace synth {
namespace {

// Lowest byte first: 0x1234 in 2 bytes goes out as 34 12.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string wavBytes(const std::vector<std::int16_t>& samples, int rate) {
  constexpr std::uint32_t BytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BytesPerSample);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts what follows this field: the 44-byte header less its first 8, plus the data.
  putLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  putLittleEndian(out, 16, 4);  // size of the format chunk
  putLittleEndian(out, 1, 2);   // PCM
  putLittleEndian(out, 1, 2);   // mono
  putLittleEndian(out, rate, 4);
  putLittleEndian(out, rate * BytesPerSample, 4);  // bytes per second
  putLittleEndian(out, BytesPerSample, 2);         // bytes per frame
  putLittleEndian(out, 16, 2);                     // bits per sample
  out += "data";
  putLittleEndian(out, dataBytes, 4);
  for (std::int16_t s : samples) putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace synth
