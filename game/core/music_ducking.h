#pragma once
// The music dips under a knockout and comes back when the next round starts
// (or the match is decided), gliding on real time through a mixer parameter
// of its own, on a group between the music and the master: the player's
// music switch sets another, so a switched-off music stays off.

#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace game {

class MusicDucking : public engine::Component {
public:
  engine::AssetRef<engine::AudioMixer> mixer;
  std::string volumeParameter;
  float duckDecibels = -8;
  float downSeconds = 0.25f;
  float upSeconds = 1;

  void fields(engine::FieldVisitor& v) override {
    v("mixer", mixer)("volumeParameter", volumeParameter)("duckDecibels", duckDecibels)("downSeconds", downSeconds)(
        "upSeconds", upSeconds);
  }

protected:
  void onEnable() override;
  void onDisable() override;

private:
  void glide(float decibels, float seconds);
};

}  // namespace game
