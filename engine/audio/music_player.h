#pragma once
// Music of an object: one looping clip at a time, cross-faded on real time
// (the old fades out while the new fades in), so a pause or slow motion does
// not hold a fade. Its music stops when it is disabled or destroyed.

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_group.h"

namespace engine {

class MusicPlayer : public Component {
public:
  AssetRef<MixerGroup> outputAudioMixerGroup;  // null: straight to the output
  float volume = 1;                            // 0 to 1

  void fields(FieldVisitor& v) override { v("outputAudioMixerGroup", outputAudioMixerGroup)("volume", volume); }

  // Loops `music`, fading over `fadeSeconds` from what played before; the
  // clip already playing goes on undisturbed.
  void playMusic(const AudioClip& music, float fadeSeconds);
  void stopMusic(float fadeSeconds);
  // The clip playing (or fading in), or null.
  const AudioClip* music() const { return music_; }

protected:
  void onDisable() override;

private:
  VoiceId voice_ = 0;
  const AudioClip* music_ = nullptr;
};

}  // namespace engine
