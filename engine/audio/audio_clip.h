#pragma once
// Sounds: WAV (PCM, 16-bit) and Ogg files, kept as their bytes and decoded
// by the output when first played. The loaders read the headers themselves,
// so a broken file is reported by check-assets on a machine with no sound.

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

class AudioClip : public Asset {
public:
  enum class Format { Wav, Ogg };

  Format format = Format::Wav;
  std::string bytes;
  double lengthSeconds = 0;
};

// File loaders, registered for ".wav" and ".ogg"; problems go to the context.
std::unique_ptr<Asset> loadWavClip(const std::string& bytes, ReadContext& ctx);
std::unique_ptr<Asset> loadOggClip(const std::string& bytes, ReadContext& ctx);

}  // namespace engine
