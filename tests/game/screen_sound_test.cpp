// What the menus sound like: the menu loop on the main menu, the fight's loop
// once a level shows, through the music group; the click of every button.

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/music_player.h"
#include "game/core/game_manager.h"
#include "game/ui/sound.h"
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

}  // namespace
