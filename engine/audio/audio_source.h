#pragma once
// Plays sounds of an object into a mixer group: its own clip (Play, Stop,
// looping if `loop`) and any number of one-shots on top, each on a channel of
// its own. Its voices stop when it is disabled or destroyed.

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_group.h"

namespace engine {

class AudioSource : public Component {
public:
  AssetRef<MixerGroup> outputAudioMixerGroup;  // null: straight to the output
  AssetRef<AudioClip> clip;
  float volume = 1;  // 0 to 1, read when a voice starts
  bool loop = false;
  bool playOnAwake = false;

  void fields(FieldVisitor& v) override {
    v("outputAudioMixerGroup", outputAudioMixerGroup)("clip", clip)("volume", volume)("loop", loop)(
        "playOnAwake", playOnAwake);
  }

  // Plays `sound` to its end beside whatever already plays, at the source's
  // volume times `volumeScale` and `pitch` times as high.
  void PlayOneShot(const AudioClip& sound, float volumeScale = 1, float pitch = 1);
  // Restarts its own clip.
  void Play();
  // Stops every voice of the source, one-shots too.
  void Stop();
  bool isPlaying() const;
  // Moves what plays now, and what plays later, to `group`.
  void setOutputAudioMixerGroup(MixerGroup* group);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  VoiceId own_ = 0;
};

}  // namespace engine
