#pragma once
// The sound of one world: the values of its mixer parameters, the voices it
// plays (which source, clip and group, at what gain) and the output they go
// to. Changing a parameter sets the gain of every voice of that group and of
// the groups below it at once. Voices end by the clip's length on real time,
// fades run on real time; both advance at each end of frame. Going to the
// background pauses the world's voices, the foreground resumes them.
//
// The output is the process's sound device, shared by every world that plays
// (SDL_mixer allows one): opened at the first sound, closed when the last
// world using it goes. When no device opens the world plays silent, with
// every voice still kept, so nothing fails for lack of sound.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioOutput;
class MixerGroup;
class DecodedClips;

using VoiceId = std::uint64_t;  // 0: no voice

// One playing voice, as tests and tools see it.
struct VoiceInfo {
  VoiceId id = 0;
  const AudioClip* clip = nullptr;
  const MixerGroup* group = nullptr;  // null: straight to the output
  const Component* source = nullptr;
  float gain = 0;    // as the mixer applies it (read back from the channel), 0 to 1 in steps of 1/128
  float pitch = 1;   // as it plays: 1 + a whole number of PitchSteps
  int channel = -1;  // the mixer channel it holds
};

class Audio {
public:
  enum class Output {
    Device,  // the system's default sound device
    Dummy,   // SDL's dummy driver: mixed, never heard
    Silent,  // no mixer at all: voices are only kept
  };
  enum class VoiceKind { Sound, Music };  // sounds never take the channels kept for music

  explicit Audio(World& world);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static Audio& of(World& world) { return world.service<Audio>(); }
  // This world plays through no device at all (headless runs, tests). Before
  // its first sound; throws std::logic_error after.
  static void useSilentOutput(World& world);
  // Opens the output if this world has none yet.
  Output output();

  // ---- the exposed parameters of a mixer, in decibels (0 full, -80 silent) ----
  // False, logged once per name, when no group of `mixer` exposes `parameter`.
  bool setFloat(const AudioMixer& mixer, std::string_view parameter, float decibels);
  bool getFloat(const AudioMixer& mixer, std::string_view parameter, float& decibels) const;
  // Moves the parameter to `decibels` over `seconds` of real time, evenly in
  // decibels (so it sounds even); a later set or glide of it takes over.
  bool glideFloat(const AudioMixer& mixer, std::string_view parameter, float decibels, double seconds);
  static constexpr size_t MaxGroupDepth = 16;  // groups above this many parents are not counted
  // The group's own gain times every parent's; 1 for none.
  float groupGain(const MixerGroup* group) const;

  // ---- voices, for sources and players ----
  static constexpr float PitchStep = 0.01f;  // a pitch plays to the nearest step...
  static constexpr int MaxPitchSteps = 12;   // ...and at most this many steps from 1
  // Starts a voice at `volume` (0 to 1) times `fade`, `pitch` times as high
  // and fast; 0 when every channel is busy (the sound is dropped) or the
  // source is not live.
  VoiceId play(const Component& source, const AudioClip& clip, const MixerGroup* group, float volume, bool loop,
               VoiceKind kind = VoiceKind::Sound, float fade = 1, float pitch = 1);
  // Moves the voice's fade to `to` over `seconds` of real time; a voice faded
  // out with `stopAtEnd` stops there.
  void fade(VoiceId voice, float to, double seconds, bool stopAtEnd);
  void stop(VoiceId voice);
  void stopAll(const Component& source);
  bool isPlaying(VoiceId voice) const;
  bool isPlaying(const Component& source) const;
  // Every voice of `source` goes to `group` from now on.
  void route(const Component& source, const MixerGroup* group);

  std::vector<VoiceInfo> voices() const;

private:
  struct Voice;
  struct Glide {
    std::string parameter;
    float from, to;
    double elapsed, seconds;
  };
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  void open();
  void applyGain(Voice& voice);
  void end(Voice& voice);
  void endFrame();
  void advanceGlides(double delta);
  void store(std::string_view parameter, float decibels);  // without applying it to the voices
  void put(std::string_view parameter, float decibels);    // and apply it
  void pause(bool paused);
  bool knows(const AudioMixer& mixer, std::string_view parameter) const;

  World& world_;
  bool silentOnPurpose_ = false;
  std::shared_ptr<AudioOutput> output_;    // null until the first sound
  std::unique_ptr<DecodedClips> decoded_;  // this world's clips, decoded for the output
  std::map<std::string, float, std::less<>> parameters_;  // by name; absent: 0 dB
  std::vector<Glide> glides_;
  mutable std::set<std::string, std::less<>> reportedUnknown_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine
