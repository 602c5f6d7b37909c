#pragma once
// A volume switch of the settings screen: music or sounds on (0 dB) or off
// (-80 dB) through an exposed mixer parameter, remembered under "Music" or
// "Sound". Never switched, a switch is on. Without its pictures, in the first
// scenes, it applies the stored choice when the game starts.

#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class VolumeToggle : public engine::Component {
public:
  static constexpr float OnDecibels = 0;
  static constexpr float OffDecibels = -80;

  bool isMusic = false;
  engine::AssetRef<engine::AudioMixer> mixer;
  std::string volumeParameter;
  engine::Ref<engine::GameObject> volMuson, volMusoff;  // volMuson shows while off

  void fields(engine::FieldVisitor& v) override {
    v("isMusic", isMusic)("mixer", mixer)("volumeParameter", volumeParameter)("volMuson", volMuson)(
        "volMusoff", volMusoff);
  }

  void OnValueChanged(bool value);

protected:
  void onEnable() override;

private:
  const char* key() const { return isMusic ? "Music" : "Sound"; }
  void apply(bool on);
};

}  // namespace game
