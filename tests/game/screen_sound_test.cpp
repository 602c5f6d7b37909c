// What the menus sound like: the menu loop on the main menu, the fight's loop
// once a level shows, through the music group; the click of every button; and
// the music and sound switches as stored, from the start.

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/mixer_group.h"
#include "engine/audio/music_player.h"
#include "game/core/game_manager.h"
#include "game/effects/sound.h"
#include "tests/game/game_start.h"

namespace {

class ScreenSound : public testing_support::GameStart {
protected:
  void SetUp() override {
    GameStart::SetUp();
    start();
    press("FirstScreen/ConsentPanel/Box/Accept");
    run(2.5);  // the splash, then the main menu slides in
    ASSERT_EQ(world->sceneName(), "Menu2");
    player = world->findObjectOfType<engine::MusicPlayer>();
    ASSERT_NE(player, nullptr);
  }
  const engine::AudioClip* clipOf(const char* sound) { return assets.load<game::Sound>(sound).clip.get(); }
  int voicesOf(const engine::AudioClip* clip) {
    const auto voices = engine::Audio::of(*world).voices();
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) { return v.clip == clip; }));
  }

  engine::MusicPlayer* player = nullptr;
};

TEST_F(ScreenSound, EachScreenPlaysItsLoopOnTheMusicGroup) {
  EXPECT_EQ(player->music(), clipOf("sounds/music-menu.json"));
  EXPECT_EQ(player->outputAudioMixerGroup.get(), assets.load<game::Sound>("sounds/music-menu.json").mixerGroup.get());
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  EXPECT_EQ(player->music(), clipOf("sounds/music-menu.json")) << "level selection keeps the menu's loop";
  press("Menus/LevelSelection/Container/Pages/Page1/Buttons/LevelButton1");
  run(2);
  EXPECT_EQ(player->music(), clipOf("sounds/music-fight.json"));
}

TEST_F(ScreenSound, EveryButtonClicks) {
  const engine::AudioClip* click = clipOf("sounds/click.json");
  int before = voicesOf(click);
  press("Menus/MainMenu/SettingsButton");
  EXPECT_EQ(voicesOf(click), before + 1);
  run(1.5);
  before = voicesOf(click);
  press("Menus/Settings/Box/Music/Switch");
  EXPECT_EQ(voicesOf(click), before + 1) << "a switch clicks too";
}

// The switches stored by an earlier run hold from the first scene on, before
// the settings screen is ever shown.
class StoredSwitches : public testing_support::GameStart {
protected:
  float gainOf(const char* group) { return engine::Audio::of(*world).groupGain(&assets.load<engine::MixerGroup>(group)); }
  // The loudest voice of the clip now playing; -1 for none.
  float loudest(const char* sound) {
    const engine::AudioClip* clip = assets.load<game::Sound>(sound).clip.get();
    float gain = -1;
    for (const engine::VoiceInfo& v : engine::Audio::of(*world).voices()) {
      if (v.clip == clip) gain = std::max(gain, v.gain);
    }
    return gain;
  }
};

TEST_F(StoredSwitches, MusicAndSoundStartAsTheyWereLeft) {
  struct Case {
    const char* name;
    int music, sound;  // as stored; -1: never switched
    bool musicOn, soundOn;
  };
  const Case cases[] = {{"never switched", -1, -1, true, true},
                        {"both off", 0, 0, false, false},
                        {"music off", 0, 1, false, true},
                        {"sound off", 1, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();  // an earlier run leaves its switches behind
    engine::Preferences& prefs = engine::AppStorage::of(*world).preferences();
    prefs.deleteAll();
    prefs.setInt("PolicyPanel", 1);
    if (c.music >= 0) prefs.setInt("Music", c.music);
    if (c.sound >= 0) prefs.setInt("Sound", c.sound);
    start();
    EXPECT_EQ(gainOf("audio/music.json"), c.musicOn ? 1.0f : 0.0f) << "on the first screen";
    EXPECT_EQ(gainOf("audio/sound.json"), c.soundOn ? 1.0f : 0.0f) << "on the first screen";
    run(2.5);
    ASSERT_EQ(world->sceneName(), "Menu2");
    ASSERT_FALSE(shows("Menus/Settings"));
    EXPECT_EQ(loudest("sounds/music-menu.json") > 0, c.musicOn) << "the menu's loop";
    press("Menus/MainMenu/GameModes/Content/Chapter1");
    EXPECT_EQ(loudest("sounds/click.json") > 0, c.soundOn) << "a button's click";
  }
}

}  // namespace
