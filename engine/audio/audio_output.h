#pragma once
// Where the voices of a world are mixed: the process's SDL_mixer output, or a
// silent stand-in of a world's own with the same channels. The channels of
// the shared output are handed out to every world that plays.

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/master_stage.h"

struct Mix_Chunk;

namespace engine {

class AudioOutput {
public:
  static constexpr int ChannelCount = 32;
  static constexpr int MusicChannels = 4;  // the last ones: sounds never take them

  // The process's output, opened for its first user and closed after its last.
  static std::shared_ptr<AudioOutput> shared();
  // An output of one's own that mixes nothing.
  static std::shared_ptr<AudioOutput> silent();

  ~AudioOutput();  // closes the mixer it opened
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  Audio::Output kind() const { return kind_; }

  // A free channel, or -1 when every channel it may use is busy.
  int takeChannel(Audio::VoiceKind kind);
  void releaseChannel(int channel);  // halts what it plays
  // A null chunk (silent, or a sound the mixer cannot decode) is never heard.
  void play(int channel, Mix_Chunk* chunk, bool loop);
  void setVolume(int channel, int volume);  // 0 to MaxVolume
  int volume(int channel);                  // as the mixer has it
  void pause(int channel, bool paused);

  // Null when the output is silent or the mixer cannot read the bytes (the
  // reason goes to `problem`). Decoded below its level by the master stage's
  // headroom.
  Mix_Chunk* decode(const std::string& bytes, std::string& problem);
  // A copy of `chunk` resampled to play `pitch` times as fast (and as high);
  // null for a null chunk.
  Mix_Chunk* resample(const Mix_Chunk* chunk, float pitch);
  void free(Mix_Chunk* chunk);

  static constexpr int MaxVolume = 128;

private:
  explicit AudioOutput(Audio::Output kind);
  bool mixes() const { return kind_ != Audio::Output::Silent; }

  Audio::Output kind_;
  std::mutex lock_;  // worlds on other threads share the channels
  std::array<bool, ChannelCount> busy_{};
  std::array<int, ChannelCount> volumes_{};
  int channelsOut_ = 2;                 // interleaved channels of the device's format
  std::unique_ptr<MasterStage> stage_;  // on the mixed sum, when the mixer's format is 16-bit
};

}  // namespace engine
