// The pooled hit effects on real time, the sound player's sources per group,
// and the cached look-ups that must let go of a scene that is gone.

#include <cmath>
#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/draw/particle_system.h"
#include "game/fighter/hit_sound.h"
#include "game/types/game_random.h"
#include "tests/game/hit_scene.h"

namespace {

class Effects : public testing_support::HitScene {
protected:
  game::ParticleSpawner& spawner() { return *world.findObjectOfType<game::ParticleSpawner>(); }
  game::ParticlePool& pool() { return *spawner().particlePools.at("hit-sparks"); }
  game::SoundPlayer& player() { return *game::SoundPlayer::Instance(world); }
  game::Sound& sound(const char* name) { return assets.load<game::Sound>(std::string("sounds/") + name + ".json"); }
};

// Blows sound a little different each time, within their sound's spread; a
// sound authored without one always plays the same. The draws never move the
// stream the computer decides by.
TEST_F(Effects, HitSoundsSpreadInLoudnessAndPitchWithoutMovingTheDecisions) {
  const struct {
    const char* name;
    bool spreads;
  } cases[] = {{"punch", true}, {"weapon-hit", true}, {"click", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::Sound& played = sound(c.name);
    game::GameRandom::of(world).seed(11);
    game::GameRandom twin;
    twin.seed(11);
    for (int i = 0; i < 20; ++i) game::PlayHitSound(world, &played);
    std::set<float> gains, pitches;
    for (const engine::VoiceInfo& v : engine::Audio::of(world).voices()) {
      if (v.clip != played.clip.get()) continue;
      gains.insert(v.gain);
      pitches.insert(v.pitch);
      const float quietest = played.volume * engine::decibelsToGain(-played.loudnessSpreadDecibels);
      EXPECT_GE(v.gain, quietest - 1.0f / 128);
      EXPECT_LE(v.gain, std::min(1.0f, played.volume * engine::decibelsToGain(played.loudnessSpreadDecibels)) + 1.0f / 128);
      EXPECT_LE(std::fabs(v.pitch - 1), played.pitchSpread + engine::Audio::PitchStep / 2);
    }
    if (c.spreads) {
      EXPECT_GE(gains.size(), 5u);
      EXPECT_GE(pitches.size(), 5u);
    } else {
      EXPECT_EQ(gains.size(), 1u);
      EXPECT_EQ(pitches, std::set<float>{1.0f});
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game::GameRandom::of(world).range(0, 1000), twin.range(0, 1000));
    world.runFrames(10, 0.1);  // the voices end
  }
}

TEST_F(Effects, ThreeHitsWithinASecondMakeAThirdCopyThatStays) {
  EXPECT_EQ(pool().idleCount(), 2u);
  for (int hit = 0; hit < 3; ++hit) {
    spawner().Spawn(sparks(), {0, 0}, 1);
    world.frame(0.1);
  }
  EXPECT_EQ(pool().idleCount(), 0u);
  EXPECT_EQ(spawner().particleEntries.size(), 3u);
  world.runFrames(12, 0.1);
  EXPECT_TRUE(spawner().particleEntries.empty());
  EXPECT_EQ(pool().idleCount(), 3u);
}

// Slow motion does not shorten an effect's life, nor a pause stop it.
TEST_F(Effects, AnEffectGoesBackInTheFirstFrameAfterItsDurationOfRealTime) {
  world.time().setTimeScale(0);
  spawner().Spawn(sparks(), {1, 2}, 1);
  engine::GameObject& copy = *spawner().particleEntries[0].particle.object;
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.transform().position(), (engine::Vec3{1, 2, 0}));
  EXPECT_TRUE(copy.getComponent<engine::ParticleSystem>()->isPlaying());
  world.runFrames(4, 0.25);
  EXPECT_TRUE(copy.activeSelf()) << "exactly its duration is not yet over";
  world.frame(0.01);
  EXPECT_FALSE(copy.activeSelf());
}

TEST_F(Effects, AnAssetTheSpawnerDoesNotServePlaysNothing) {
  spawner().Spawn(assets.load<game::ParticleAsset>("particles/block-flash.json"), {0, 0}, 1);
  EXPECT_TRUE(spawner().particleEntries.empty());
}

TEST_F(Effects, TheFirstSoundOfAGroupAddsASourceThatLaterSoundsReuse) {
  const size_t before = player().audioSources.size();
  player().Play(sound("punch"));
  player().Play(sound("punch"));  // while the first still plays
  player().Play(sound("helmet-chip"));
  EXPECT_EQ(player().audioSources.size(), before + 1);
  player().Play(sound("music-fight"));
  EXPECT_EQ(player().audioSources.size(), before + 2);
  const auto voices = engine::Audio::of(world).voices();
  ASSERT_EQ(voices.size(), 4u);
  EXPECT_EQ(voices[0].source, voices[1].source) << "overlapping on one source";
  EXPECT_EQ(voices[0].group, sound("punch").mixerGroup.get());
  EXPECT_EQ(voices[3].group, sound("music-fight").mixerGroup.get());
}

TEST_F(Effects, ASecondSoundPlayerGivesWayToTheFirst) {
  game::SoundPlayer* first = &player();
  world.createObject("second sounds").addComponent<game::SoundPlayer>();
  EXPECT_EQ(world.find("second sounds"), nullptr) << "it asked for its own destroy at once";
  world.frame(Step);
  EXPECT_EQ(game::SoundPlayer::Instance(world), first);
}

// A spawner cached by the first hit is let go with its scene; the next hit finds the new one.
TEST_F(Effects, TheCachedSpawnerIsLookedUpAgainOnceGone) {
  game::ParticleSpawner* old = game::ParticleSpawner::find(world);
  ASSERT_NE(old, nullptr);
  world.destroy(old->gameObject());
  world.frame(Step);
  EXPECT_EQ(game::ParticleSpawner::find(world), nullptr);
  auto& next = world.createObject("new effects").addComponent<game::ParticleSpawner>();
  EXPECT_EQ(game::ParticleSpawner::find(world), &next);
}

}  // namespace
