// A sound file's header as the WAV and the Ogg loaders check it, before any
// decoder sees the bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::ReadContext wav("sounds/fuzz.wav");
  engine::loadWavClip(bytes, wav);
  engine::ReadContext ogg("sounds/fuzz.ogg");
  engine::loadOggClip(bytes, ogg);
  return 0;
}
