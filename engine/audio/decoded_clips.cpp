/*
 * Keeps one decoded chunk per clip address, with a failed decode kept as null so it is not tried
 * again.
 */
#include "engine/audio/decoded_clips.h"

#include "engine/log/log.h"

namespace engine {

DecodedClips::~DecodedClips() {
  for (auto& [clip, entry] : entries_) output_.free(entry.chunk);
}

Mix_Chunk* DecodedClips::chunk(const AudioClip& clip) {
  auto it = entries_.find(&clip);
  // A handle that no longer leads to this clip means the address was reused, so the old chunk is
  // freed first.
  if (it != entries_.end() && it->second.clip->object == &clip) return it->second.chunk;
  if (it != entries_.end()) {
    output_.free(it->second.chunk);
    entries_.erase(it);
  }
  std::string problem;
  Mix_Chunk* chunk = output_.decode(clip.bytes, problem);
  if (!problem.empty()) log::warn("audio: ", clip.path(), " cannot be played: ", problem);
  entries_.emplace(&clip, Entry{clip.handle(), chunk});
  return chunk;
}

}  // namespace engine
