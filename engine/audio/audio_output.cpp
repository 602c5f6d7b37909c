#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log/log.h"

namespace engine {

namespace {

// SDL_mixer is process-global, so this is the audio layer's one piece of
// process-wide state: the shared output and the count of its users, locked.
std::mutex sharedLock;
int sharedUsers = 0;
std::unique_ptr<AudioOutput> sharedOutput;

bool openMixer(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (opened && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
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

}  // namespace

std::shared_ptr<AudioOutput> AudioOutput::shared() {
  std::lock_guard guard(sharedLock);
  if (sharedUsers++ == 0) sharedOutput.reset(new AudioOutput(openBestOutput()));
  // Each user holds the output through a handle whose release counts it out.
  return std::shared_ptr<AudioOutput>(sharedOutput.get(), [](AudioOutput*) {
    std::lock_guard releasing(sharedLock);
    if (--sharedUsers > 0) return;
    if (sharedOutput->mixes()) closeMixer();
    sharedOutput.reset();
  });
}

std::shared_ptr<AudioOutput> AudioOutput::silent() {
  return std::shared_ptr<AudioOutput>(new AudioOutput(Audio::Output::Silent));
}

int AudioOutput::takeChannel(Audio::VoiceKind kind) {
  std::lock_guard guard(lock_);
  // Music looks from the top, into the channels kept for it first.
  const bool music = kind == Audio::VoiceKind::Music;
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
  if (mixes()) Mix_HaltChannel(channel);
  busy_[channel] = false;
}

void AudioOutput::play(int channel, Mix_Chunk* chunk, bool loop) {
  std::lock_guard guard(lock_);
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
  return chunk;
}

void AudioOutput::free(Mix_Chunk* chunk) {
  std::lock_guard guard(lock_);
  if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace engine
