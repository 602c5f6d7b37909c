#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/decoded_clips.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine {

struct Audio::Voice {
  VoiceId id;
  const AudioClip* clip;
  const MixerGroup* group;
  const Component* source;
  float volume;
  float pitch;
  bool loop;
  int channel;
  // Stands still while the world is paused, because endFrame() returns early then.
  double heard = 0;  // seconds of real time
  float fade = 1;
  float fadeFrom = 1, fadeTo = 1;
  double fadeElapsed = 0, fadeSeconds = 0;  // no fade runs when fadeElapsed >= fadeSeconds
  bool stopAtFadeEnd = false;
  bool ended = false;
};

Audio::Audio(World& world) : world_(world) {
  world_.hooks().frameEnd.subscribe(this, [this] { endFrame(); });
  world_.hooks().background.subscribe(this, [this] { pause(true); });
  world_.hooks().foreground.subscribe(this, [this] { pause(false); });
}

Audio::~Audio() {
  // The subscribed callbacks hold this object's address, so they must be gone before it is.
  world_.hooks().frameEnd.unsubscribe(this);
  world_.hooks().background.unsubscribe(this);
  world_.hooks().foreground.unsubscribe(this);
  for (Voice& voice : voices_) output_->releaseChannel(voice.channel);
  decoded_.reset();  // the chunks go before the output they were decoded for
}

void Audio::useSilentOutput(World& world) {
  Audio& audio = of(world);
  // Calling this again is allowed even after the silent output has opened; only an output opened
  // the normal way makes it throw.
  if (audio.output_ && !audio.silentOnPurpose_) {
    throw std::logic_error("Audio::useSilentOutput: this world has already opened its sound output");
  }
  audio.silentOnPurpose_ = true;
}

Audio::Output Audio::output() {
  open();
  return output_->kind();
}

void Audio::open() {
  if (output_) return;
  output_ = silentOnPurpose_ ? AudioOutput::silent() : AudioOutput::shared();
  decoded_ = std::make_unique<DecodedClips>(*output_);
}

// ---------------------------------------------------------------- parameters

bool Audio::knows(const AudioMixer& mixer, std::string_view parameter) const {
  if (mixer.groupExposing(parameter)) return true;
  // emplace() tells whether the name is new, so a name asked for on every frame is logged just
  // once.
  if (reportedUnknown_.emplace(parameter).second) {
    log::warn("audio: ", mixer.path(), " exposes no parameter \"", parameter, "\"");
  }
  return false;
}

bool Audio::setFloat(const AudioMixer& mixer, std::string_view parameter, float decibels) {
  if (!knows(mixer, parameter)) return false;
  std::erase_if(glides_, [&](const Glide& g) { return g.parameter == parameter; });
  put(parameter, decibels);
  return true;
}

void Audio::store(std::string_view parameter, float decibels) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) it = parameters_.emplace(std::string(parameter), 0.0f).first;
  it->second = decibels;
}

void Audio::put(std::string_view parameter, float decibels) {
  store(parameter, decibels);
  for (Voice& voice : voices_) applyGain(voice);
}

bool Audio::glideFloat(const AudioMixer& mixer, std::string_view parameter, float decibels, double seconds) {
  float from = 0;
  if (!getFloat(mixer, parameter, from)) return false;
  std::erase_if(glides_, [&](const Glide& g) { return g.parameter == parameter; });
  if (seconds <= 0) {
    put(parameter, decibels);
  } else {
    // From no lower than silence, so a glide up from -80 dB is heard from its start.
    glides_.push_back({std::string(parameter), std::max(from, SilentDecibels), decibels, 0, seconds});
  }
  return true;
}

void Audio::advanceGlides(double delta) {
  for (Glide& glide : glides_) {
    glide.elapsed = std::min(glide.elapsed + delta, glide.seconds);
    const double progress = glide.elapsed / glide.seconds;
    store(glide.parameter, static_cast<float>(glide.from + (glide.to - glide.from) * progress));
  }
  // Once for all the glides of the frame, not once a glide.
  for (Voice& voice : voices_) applyGain(voice);
  std::erase_if(glides_, [](const Glide& g) { return g.elapsed >= g.seconds; });
}

bool Audio::getFloat(const AudioMixer& mixer, std::string_view parameter, float& decibels) const {
  if (!knows(mixer, parameter)) return false;
  auto it = parameters_.find(parameter);
  decibels = it == parameters_.end() ? 0.0f : it->second;
  return true;
}

float Audio::groupGain(const MixerGroup* group) const {
  // Multiplies from the group up to its root: music at -20 dB under a master at -20 dB gives 0.1 *
  // 0.1 = 0.01. A group without a parameter, or with one never set, counts as 1.
  float gain = 1;
  // A loop of parents counts each group once. Kept on the stack: every sound
  // asks this, and a hit must not allocate.
  std::array<const MixerGroup*, MaxGroupDepth> seen{};
  size_t count = 0;
  for (; group && count < seen.size() && std::find(seen.begin(), seen.begin() + count, group) == seen.begin() + count;
       group = group->parent.get()) {
    seen[count++] = group;
    if (group->volumeParameter.empty()) continue;
    auto it = parameters_.find(group->volumeParameter);
    if (it != parameters_.end()) gain *= decibelsToGain(it->second);
  }
  return gain;
}

// ---------------------------------------------------------------- voices

VoiceId Audio::play(const Component& source, const AudioClip& clip, const MixerGroup* group, float volume, bool loop,
                    VoiceKind kind, float fade, float pitch) {
  if (!source.isActiveAndEnabled()) {
    log::debug("audio: ", source.gameObject().name(), " is not active and cannot play ", clip.path());
    return 0;
  }
  open();
  const int channel = output_->takeChannel(kind);
  if (channel < 0) {
    log::debug("audio: every channel is busy; ", clip.path(), " of ", source.gameObject().name(), " is dropped");
    return 0;
  }
  const auto pitchSteps = static_cast<int>(
      std::clamp<long>(std::lround((pitch - 1) / PitchStep), -MaxPitchSteps, MaxPitchSteps));
  Voice& voice = voices_.emplace_back(Voice{.id = nextVoice_++, .clip = &clip, .group = group, .source = &source,
                                            .volume = std::clamp(volume, 0.0f, 1.0f),
                                            .pitch = 1 + static_cast<float>(pitchSteps) * PitchStep, .loop = loop,
                                            .channel = channel, .fade = fade, .fadeFrom = fade, .fadeTo = fade});
  applyGain(voice);  // before it starts, so it never sounds at the wrong volume
  output_->play(channel, decoded_->chunk(clip, pitchSteps), loop);
  if (paused_) output_->pause(channel, true);
  return voice.id;
}

void Audio::applyGain(Voice& voice) {
  // A volume of 0.5 at fade 0.5 and group gain 1 gives 0.25, a quarter of MaxVolume. A parameter
  // above 0 dB can push the gain past 1, which the clamp below cuts back to full volume.
  const float gain = voice.volume * voice.fade * groupGain(voice.group);
  const long volume = std::lround(gain * AudioOutput::MaxVolume);
  output_->setVolume(voice.channel, static_cast<int>(std::clamp<long>(volume, 0, AudioOutput::MaxVolume)));
}

void Audio::fade(VoiceId id, float to, double seconds, bool stopAtEnd) {
  Voice* voice = find(id);
  if (!voice) return;
  // Starts from the present value, so a fade that interrupts another one does not jump.
  voice->fadeFrom = voice->fade;
  voice->fadeTo = to;
  voice->fadeElapsed = 0;
  voice->fadeSeconds = std::max(seconds, 0.0);
  voice->stopAtFadeEnd = stopAtEnd;
  // Without a positive duration endFrame() has no steps to run, so the end value is applied here.
  if (seconds > 0) return;
  voice->fade = to;
  // stop() erases the voice, so the pointer must not be used after this.
  if (stopAtEnd) return stop(id);
  applyGain(*voice);
}

void Audio::end(Voice& voice) {
  output_->releaseChannel(voice.channel);
  // Only marks the entry, because callers may be looping over voices_; they erase the marked
  // entries once the loop is over.
  voice.ended = true;
}

void Audio::stop(VoiceId id) {
  if (Voice* voice = find(id)) end(*voice);
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

void Audio::stopAll(const Component& source) {
  for (Voice& voice : voices_) {
    if (voice.source == &source) end(voice);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

bool Audio::isPlaying(VoiceId id) const { return find(id) != nullptr; }

bool Audio::isPlaying(const Component& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; });
}

void Audio::route(const Component& source, const MixerGroup* group) {
  for (Voice& voice : voices_) {
    if (voice.source != &source) continue;
    voice.group = group;
    applyGain(voice);
  }
}

std::vector<VoiceInfo> Audio::voices() const {
  std::vector<VoiceInfo> infos;
  for (const Voice& v : voices_) {
    const float gain = static_cast<float>(output_->volume(v.channel)) / AudioOutput::MaxVolume;
    infos.push_back({v.id, v.clip, v.group, v.source, gain, v.pitch, v.channel});
  }
  return infos;
}

Audio::Voice* Audio::find(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const Audio::Voice* Audio::find(VoiceId id) const { return const_cast<Audio*>(this)->find(id); }

// ---------------------------------------------------------------- the frame and the app's moments

void Audio::endFrame() {
  if (paused_) return;
  const double delta = world_.time().unscaledDeltaTime();
  if (!glides_.empty()) advanceGlides(delta);
  if (voices_.empty()) return;
  for (Voice& voice : voices_) {
    voice.heard += delta;
    if (voice.fadeElapsed < voice.fadeSeconds) {
      voice.fadeElapsed = std::min(voice.fadeElapsed + delta, voice.fadeSeconds);
      const double progress = voice.fadeElapsed / voice.fadeSeconds;
      voice.fade = static_cast<float>(voice.fadeFrom + (voice.fadeTo - voice.fadeFrom) * progress);
      applyGain(voice);
      if (progress >= 1 && voice.stopAtFadeEnd) end(voice);
    }
    if (!voice.loop && voice.heard >= voice.clip->lengthSeconds / voice.pitch && !voice.ended) end(voice);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

void Audio::pause(bool paused) {
  paused_ = paused;
  for (const Voice& voice : voices_) output_->pause(voice.channel, paused);
}

}  // namespace engine
