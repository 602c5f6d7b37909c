#pragma once
// The clips a world has played, decoded once for its output and freed before
// the world lets go of the output.

#include <map>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

namespace engine {

class DecodedClips {
public:
  explicit DecodedClips(AudioOutput& output) : output_(output) {}
  ~DecodedClips();
  DecodedClips(const DecodedClips&) = delete;
  DecodedClips& operator=(const DecodedClips&) = delete;

  // Null when the output mixes nothing or cannot read the clip (said once).
  Mix_Chunk* chunk(const AudioClip& clip);

private:
  struct Entry {
    std::shared_ptr<ObjectHandle> clip;  // tells a clip from a later one at the same address
    Mix_Chunk* chunk;
  };
  AudioOutput& output_;
  std::map<const AudioClip*, Entry> entries_;
};

}  // namespace engine
