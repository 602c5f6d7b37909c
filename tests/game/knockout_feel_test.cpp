// What a knockout does beyond the rules, through a real match of the first
// level: the device shakes once, if the player left vibration on, and the
// music dips while the round is decided and comes back with the next one,
// under the music switch (a switched-off music stays off). The computer is
// stopped, so only the knockouts the test deals happen.

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/core/level_start.h"
#include "game/core/match_controller.h"
#include "game/session/preference_keys.h"
#include "tests/game/level_scene.h"

namespace {

class KnockoutFeel : public testing_support::LevelScene {
protected:
  // The first level on a fresh run whose stored vibration choice is `stored` (-1: never switched).
  void fight(int stored) {
    open();
    engine::Preferences& prefs = engine::AppStorage::of(*world).preferences();
    if (stored >= 0) prefs.setInt(game::PreferenceKeys::Vibration, stored);
    engine::Device::use(*world, &device);
    device.vibrations = 0;
    game::LevelChoice first;
    ASSERT_TRUE(game::LevelChoice::parse("classic:1", first));
    ASSERT_EQ(game::StartLevel(*world, first), "");
    run(1.5);
    for (auto* computer : world->findObjectsOfType<game::EnemyCharacterController>()) computer->setEnabled(false);
    game::MatchController::OnRoundStarted(*world).subscribe(this, [this] { ++roundsStarted; });
  }
  game::Character& fighterOn(game::Side side) {
    for (game::Character* c : fighters()) {
      if (c->Side == side) return *c;
    }
    throw std::logic_error("no fighter on that side");
  }
  // Runs until the next round has started; false if none did in `limit` seconds.
  bool untilTheNextRound(double limit = 8) {
    const int before = roundsStarted;
    for (double t = 0; t < limit && roundsStarted == before; t += Frame) world->frame(Frame);
    return roundsStarted > before;
  }

  engine::TestDevice device;
  int roundsStarted = 0;
};

TEST_F(KnockoutFeel, AKnockoutShakesTheDeviceOnceOnlyWhenSwitchedOn) {
  const struct {
    const char* name;
    int stored;
    int shakes;
  } cases[] = {{"never switched", -1, 1}, {"switched off", 0, 0}, {"switched on again", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fight(c.stored);
    ASSERT_EQ(device.vibrations, 0) << "nothing shakes before a blow";
    fighterOn(game::Side::Right).Knockout();
    fighterOn(game::Side::Left).Knockout();  // a second fighter down in the decided round
    run(0.5);
    EXPECT_EQ(device.vibrations, c.shakes);
    if (c.shakes) {
      EXPECT_EQ(device.lastVibrationMilliseconds, 60) << "short, as authored";
    }
    close();
  }
}

TEST_F(KnockoutFeel, MusicDipsUnderAKnockoutAndComesBackWithTheNextRound) {
  const struct {
    const char* name;
    bool musicOn;
  } cases[] = {{"music on", true}, {"music switched off", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fight(-1);
    auto& mixer = assets.load<engine::AudioMixer>("audio/mixer.json");
    engine::Audio& audio = engine::Audio::of(*world);
    audio.setFloat(mixer, "MusicVolume", c.musicOn ? 0 : -80);  // as the settings' switch does
    auto& song = world->createObject("Song").addComponent<engine::AudioSource>();
    song.outputAudioMixerGroup = &assets.load<engine::MixerGroup>("audio/music.json");
    song.clip = assets.load<game::Sound>("sounds/music-fight.json").clip;
    song.loop = true;
    song.Play();
    auto gain = [&] {
      for (const engine::VoiceInfo& v : audio.voices()) {
        if (v.source == &song) return v.gain;
      }
      return -1.0f;
    };
    const float full = c.musicOn ? 1.0f : 0.0f;
    ASSERT_EQ(gain(), full);

    fighterOn(game::Side::Right).Knockout();
    world->frame(0.1);
    const float early = gain();
    run(0.5);
    const float ducked = c.musicOn ? engine::decibelsToGain(-8) : 0.0f;
    EXPECT_NEAR(gain(), ducked, 1.0f / 128) << "a few dB down, well after the dip";
    if (c.musicOn) {
      EXPECT_GT(early, gain()) << "the dip glides, not jumps";
    }

    ASSERT_TRUE(untilTheNextRound());
    EXPECT_NEAR(gain(), ducked, 2.0f / 128) << "the dip lasts until the round restarts";
    run(1.3);
    EXPECT_EQ(gain(), full) << "back as the switch has it";
    close();
  }
}

}  // namespace
