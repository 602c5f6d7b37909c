#pragma once
// The clips a world has played, decoded once for its output and freed before
// the world lets go of the output. SDL_mixer cannot change a chunk's pitch as
// it plays, so each pitch a clip is asked at is resampled once, on first use.

#include <map>
#include <memory>
#include <utility>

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
  // `pitchSteps` away from 0 asks for it resampled to 1 + pitchSteps x Audio::PitchStep.
  Mix_Chunk* chunk(const AudioClip& clip, int pitchSteps = 0);

private:
  struct Entry {
    std::shared_ptr<ObjectHandle> clip;  // tells a clip from a later one at the same address
    Mix_Chunk* chunk;
  };
  AudioOutput& output_;
  std::map<std::pair<const AudioClip*, int>, Entry> entries_;  // by clip and pitch step
};

}  // namespace engine
