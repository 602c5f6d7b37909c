// The volume switches: the stored choice sets the mixer's parameter and the
// switch's pictures; a switch never used is on.

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/ui/toggle.h"
#include "game/ui/volume_toggle.h"
#include "tests/game/level_scene.h"

namespace {

// Builds a music or sound switch by hand on the level scene, stores a choice under its key and
// compares the mixer's decibels, the two picture objects and the toggle's own state. A click
// travels from the toggle through its value-changed call to the volume switch, which sets the
// mixer and writes the preference. The switch must be fully wired before it is activated, since
// the stored choice is applied then.
class Volume : public testing_support::LevelScene {
protected:
  void SetUp() override {
    LevelScene::SetUp();
    mixer = &assets.load<engine::AudioMixer>("audio/mixer.json");
  }

  game::VolumeToggle& toggle(bool music) {
    engine::GameObject& object = world->createObject(music ? "Music" : "Sound");
    object.setActive(false);
    auto& t = object.addComponent<engine::Toggle>();
    auto& volume = object.addComponent<game::VolumeToggle>();
    volume.isMusic = music;
    volume.mixer = mixer;
    volume.volumeParameter = music ? "MusicVolume" : "SoundVolume";
    volume.volMuson = &world->createObject("TurnOn", &object);
    volume.volMusoff = &world->createObject("TurnOff", &object);
    // Connects the toggle to the volume switch by operation name; without this call a click would
    // change the toggle alone.
    engine::UiCall call;
    call.target = &object;
    call.operation = "OnValueChanged";
    t.onValueChanged.push_back(call);
    object.setActive(true);
    return volume;
  }
  float decibels(const game::VolumeToggle& t) {
    // Starts at a value no test expects, so a read that leaves it untouched cannot pass for 0 or
    // -80.
    float db = 1;
    EXPECT_TRUE(engine::Audio::of(*world).getFloat(*mixer, t.volumeParameter, db));
    return db;
  }
  engine::Preferences& prefs() { return engine::AppStorage::of(*world).preferences(); }

  engine::AudioMixer* mixer = nullptr;
};

TEST_F(Volume, TheStoredChoiceIsAppliedWhenTheSwitchIsShown) {
  struct Case {
    const char* name;
    bool music;
    int stored;  // -1: never stored
    bool on;
  };
  // Of the stored values 1 alone means on: the stray 7 counts as off, while a missing key counts
  // as on.
  const Case cases[] = {{"music never switched", true, -1, true}, {"sound never switched", false, -1, true},
                        {"music on", true, 1, true},              {"music off", true, 0, false},
                        {"sound off", false, 0, false},           {"sound, a stray value", false, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share two keys, so an earlier choice would spoil the ones that were never stored.
    prefs().deleteAll();
    if (c.stored >= 0) prefs().setInt(c.music ? "Music" : "Sound", c.stored);
    game::VolumeToggle& t = toggle(c.music);
    EXPECT_EQ(decibels(t), c.on ? 0.0f : -80.0f);
    // The pictures are crossed: while the sound is on, the TurnOff object is the one showing.
    EXPECT_EQ(t.volMusoff->activeSelf(), c.on);
    EXPECT_EQ(t.volMuson->activeSelf(), !c.on);
    EXPECT_EQ(t.getComponent<engine::Toggle>()->isOn, c.on) << "the switch starts where the sound is";
  }
}

TEST_F(Volume, ClickingTheSwitchTurnsTheSoundOffAndOnAgain) {
  game::VolumeToggle& t = toggle(true);
  auto* sw = t.getComponent<engine::Toggle>();
  sw->Click();
  EXPECT_EQ(decibels(t), -80.0f);
  EXPECT_EQ(prefs().getInt("Music"), 0);
  EXPECT_TRUE(t.volMuson->activeSelf());
  sw->Click();
  EXPECT_EQ(decibels(t), 0.0f);
  EXPECT_EQ(prefs().getInt("Music"), 1);
  EXPECT_TRUE(t.volMusoff->activeSelf());
}

}  // namespace
