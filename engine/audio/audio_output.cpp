#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log/log.h"

namespace engine {

namespace {

// SDL_mixer is process-global, so this is the audio layer's one piece of
// process-wide state: the shared output and the count of its users, locked.
std::mutex sharedLock;
int sharedUsers = 0;
std::unique_ptr<AudioOutput> sharedOutput;

bool openMixer(const char* driver) {
  // The hint is needed only during the init below and is reset after it, so a later opening
  // chooses its driver afresh.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (opened && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Undoes the init above, so a failed attempt leaves no audio subsystem running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
  }
  if (opened) Mix_AllocateChannels(AudioOutput::ChannelCount);
  return opened;
}

// The default device, else SDL's dummy driver, else nothing: a game never
// fails to start for lack of sound.
Audio::Output openBestOutput() {
  if (openMixer(nullptr)) {
    const bool dummy = std::string_view(SDL_GetCurrentAudioDriver()) == "dummy";
    log::info("audio: ", dummy ? "SDL's dummy driver (nothing is heard)" : "the default sound device");
    return dummy ? Audio::Output::Dummy : Audio::Output::Device;
  }
  // Copied now, because the second attempt may overwrite SDL's error text.
  const std::string reason = SDL_GetError();
  if (openMixer("dummy")) {
    log::info("audio: no sound device (", reason, "); mixing to SDL's dummy driver");
    return Audio::Output::Dummy;
  }
  log::info("audio: no sound device (", reason, ") and no dummy driver (", SDL_GetError(), "); playing silent");
  return Audio::Output::Silent;
}

void closeMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer's last word on each block of the mix, on the audio thread.
void finishMix(void* stage, Uint8* stream, int bytes) {
  static_cast<MasterStage*>(stage)->process(reinterpret_cast<std::int16_t*>(stream),
                                            static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

}  // namespace

std::shared_ptr<AudioOutput> AudioOutput::shared() {
  std::lock_guard guard(sharedLock);
  if (sharedUsers++ == 0) sharedOutput.reset(new AudioOutput(openBestOutput()));
  // Each user holds the output through a handle whose release counts it out.
  return std::shared_ptr<AudioOutput>(sharedOutput.get(), [](AudioOutput*) {
    std::lock_guard releasing(sharedLock);
    if (--sharedUsers > 0) return;
    sharedOutput.reset();
  });
}

AudioOutput::AudioOutput(Audio::Output kind) : kind_(kind) {
  if (!mixes()) return;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  channelsOut_ = channels;
  if (format != AUDIO_S16SYS) {
    log::info("audio: the device mixes in format ", format, "; no headroom or limiter on the output");
    return;
  }
  stage_ = std::make_unique<MasterStage>(frequency, channels);
  Mix_SetPostMix(finishMix, stage_.get());
}

AudioOutput::~AudioOutput() {
  if (!mixes()) return;
  Mix_SetPostMix(nullptr, nullptr);
  if (stage_ && stage_->tally().samples > 0) {
    const MasterStage::Tally t = stage_->tally();
    log::info("audio: ", t.samples, " samples mixed, ", t.saturated, " at full scale before the limiter, ", t.limited,
              " frames limited, at most by ", 20 * std::log10(1 / std::max(t.deepestGain, 1e-6f)), " dB");
  }
  closeMixer();
}

std::shared_ptr<AudioOutput> AudioOutput::silent() {
  return std::shared_ptr<AudioOutput>(new AudioOutput(Audio::Output::Silent));
}

int AudioOutput::takeChannel(Audio::VoiceKind kind) {
  std::lock_guard guard(lock_);
  // Music looks from the top, into the channels kept for it first.
  const bool music = kind == Audio::VoiceKind::Music;
  // With, say, 16 channels and 2 kept for music, sounds search 0 to 13 and music searches 15 down
  // to 0. Music can therefore spill into the sound channels, but not the other way round.
  const int usable = music ? ChannelCount : ChannelCount - MusicChannels;
  for (int i = 0; i < usable; ++i) {
    const int channel = music ? ChannelCount - 1 - i : i;
    if (!busy_[channel]) {
      busy_[channel] = true;
      return channel;
    }
  }
  return -1;
}

void AudioOutput::releaseChannel(int channel) {
  std::lock_guard guard(lock_);
  // Halted before it is marked free, so the next taker gets a quiet channel.
  if (mixes()) Mix_HaltChannel(channel);
  busy_[channel] = false;
}

void AudioOutput::play(int channel, Mix_Chunk* chunk, bool loop) {
  std::lock_guard guard(lock_);
  // A null chunk, which decode() gives when there is no mixer, plays nothing. Loop count -1
  // repeats without end and 0 plays once.
  if (chunk && Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log::debug("audio: channel ", channel, " did not play: ", Mix_GetError());
  }
}

void AudioOutput::setVolume(int channel, int volume) {
  std::lock_guard guard(lock_);
  volumes_[channel] = volume;
  if (mixes()) Mix_Volume(channel, volume);
}

int AudioOutput::volume(int channel) {
  std::lock_guard guard(lock_);
  // Passing -1 asks SDL_mixer for the volume without changing it.
  return mixes() ? Mix_Volume(channel, -1) : volumes_[channel];
}

void AudioOutput::pause(int channel, bool paused) {
  std::lock_guard guard(lock_);
  if (!mixes()) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
}

Mix_Chunk* AudioOutput::decode(const std::string& bytes, std::string& problem) {
  if (!mixes()) return nullptr;
  std::lock_guard guard(lock_);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk) problem = Mix_GetError();
  if (chunk && stage_) MasterStage::makeHeadroom(reinterpret_cast<std::int16_t*>(chunk->abuf), chunk->alen / 2);
  return chunk;
}

Mix_Chunk* AudioOutput::resample(const Mix_Chunk* chunk, float pitch) {
  if (!chunk || !stage_ || pitch <= 0) return nullptr;  // 16-bit frames only, as the stage has them
  const auto* in = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  const size_t channels = static_cast<size_t>(channelsOut_);
  const size_t inFrames = chunk->alen / (sizeof(std::int16_t) * channels);
  if (inFrames < 2) return nullptr;
  const auto outFrames = static_cast<size_t>(static_cast<double>(inFrames - 1) / pitch) + 1;
  auto* out = static_cast<std::int16_t*>(SDL_malloc(outFrames * channels * sizeof(std::int16_t)));
  auto* copy = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!out || !copy) {
    SDL_free(out);
    SDL_free(copy);
    return nullptr;
  }
  for (size_t frame = 0; frame < outFrames; ++frame) {
    const double at = static_cast<double>(frame) * pitch;
    const size_t left = std::min(static_cast<size_t>(at), inFrames - 2);
    const double t = at - static_cast<double>(left);
    for (size_t c = 0; c < channels; ++c) {
      const double a = in[left * channels + c], b = in[(left + 1) * channels + c];
      out[frame * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
    }
  }
  *copy = Mix_Chunk{.allocated = 1, .abuf = reinterpret_cast<Uint8*>(out),
                    .alen = static_cast<Uint32>(outFrames * channels * sizeof(std::int16_t)), .volume = chunk->volume};
  return copy;
}

void AudioOutput::free(Mix_Chunk* chunk) {
  std::lock_guard guard(lock_);
  if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace engine
