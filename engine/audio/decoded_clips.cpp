#include "engine/audio/decoded_clips.h"

#include "engine/log/log.h"

namespace engine {

DecodedClips::~DecodedClips() {
  for (auto& [clip, entry] : entries_) output_.free(entry.chunk);
}

Mix_Chunk* DecodedClips::chunk(const AudioClip& clip, int pitchSteps) {
  const auto key = std::make_pair(&clip, pitchSteps);
  auto it = entries_.find(key);
  if (it != entries_.end() && it->second.clip->object == &clip) return it->second.chunk;
  if (it != entries_.end()) {
    output_.free(it->second.chunk);
    entries_.erase(it);
  }
  Mix_Chunk* made = nullptr;
  if (pitchSteps != 0) {
    made = output_.resample(chunk(clip), 1 + static_cast<float>(pitchSteps) * Audio::PitchStep);
  } else {
    std::string problem;
    made = output_.decode(clip.bytes, problem);
    if (!problem.empty()) log::warn("audio: ", clip.path(), " cannot be played: ", problem);
  }
  entries_.emplace(key, Entry{clip.handle(), made});
  return made;
}

}  // namespace engine
