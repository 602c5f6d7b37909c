// The output's last stage: the peak limiter on synthetic blocks, and a burst
// of hit sounds decoded by the output and summed the way SDL_mixer sums its
// channels, which must come out under full scale.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/master_stage.h"
#include "engine/audio/peak_limiter.h"

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

// Stereo frames of a sine of `amplitude` (both channels alike).
std::vector<float> sine(float amplitude, double seconds, double hertz = 440) {
  std::vector<float> out;
  const auto frames = static_cast<size_t>(seconds * Rate);
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(amplitude * std::sin(2 * Pi * hertz * static_cast<double>(i) / Rate));
    out.push_back(v);
    out.push_back(v);
  }
  return out;
}

float peak(const std::vector<float>& samples, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < samples.size(); ++i) p = std::max(p, std::fabs(samples[i]));
  return p;
}

TEST(PeakLimiter, HoldsLoudBlocksUnderTheCeilingAndLeavesTheRestAlone) {
  const engine::PeakLimiter::Settings settings;
  const struct {
    const char* name;
    std::vector<float> block;
    bool unchanged;
  } cases[] = {
      {"silence", std::vector<float>(2 * 4410, 0.0f), true},
      {"a quiet signal", sine(0.5f, 0.1), true},
      {"just under the ceiling", sine(settings.ceiling * 0.999f, 0.1), true},
      {"a burst three times full scale", sine(3.0f, 0.1, 90), false},
      {"a single sample spike", [] {
         std::vector<float> b(2 * 1000, 0.1f);
         b[1000] = 4.0f;
         return b;
       }(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PeakLimiter limiter(Rate, 2, settings);
    std::vector<float> out = c.block;
    const size_t turnedDown = limiter.process(out.data(), out.size() / 2);
    EXPECT_LE(peak(out), settings.ceiling + 1e-6f) << "within a float's rounding";
    if (c.unchanged) {
      EXPECT_EQ(out, c.block);
      EXPECT_EQ(turnedDown, 0u);
    } else {
      EXPECT_GT(turnedDown, 0u);
    }
  }
}

TEST(PeakLimiter, GainComesBackSmoothlyAfterABurst) {
  const engine::PeakLimiter::Settings settings;
  engine::PeakLimiter limiter(Rate, 2, settings);
  std::vector<float> burst = sine(4.0f, 0.05, 90);
  limiter.process(burst.data(), burst.size() / 2);
  ASSERT_LT(limiter.gain(), 0.3f);
  const float afterBurst = limiter.gain();

  std::vector<float> quiet = sine(0.2f, 0.01);
  limiter.process(quiet.data(), quiet.size() / 2);
  EXPECT_GT(limiter.gain(), afterBurst) << "the gain rises again";
  EXPECT_LT(limiter.gain(), 0.9f) << "but not at once: a jump would click";

  std::vector<float> rest = sine(0.2f, 2.5);
  limiter.process(rest.data(), rest.size() / 2);
  EXPECT_EQ(limiter.gain(), 1.0f) << "seconds later the mix is at full gain, exactly";
  std::vector<float> later = sine(0.2f, 0.1);
  const std::vector<float> asGiven = later;
  EXPECT_EQ(limiter.process(later.data(), later.size() / 2), 0u);
  EXPECT_EQ(later, asGiven);
}

TEST(MasterStage, LoneSoundComesOutAsAuthored) {
  engine::MasterStage stage(Rate, 2);
  std::vector<std::int16_t> authored;
  for (float v : sine(0.89f, 0.1)) authored.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
  std::vector<std::int16_t> mixed = authored;
  engine::MasterStage::makeHeadroom(mixed.data(), mixed.size());
  stage.process(mixed.data(), mixed.size());
  for (size_t i = 0; i < mixed.size(); ++i) ASSERT_NEAR(mixed[i], authored[i], 4) << "at sample " << i;
  EXPECT_EQ(stage.tally().limited, 0u);
}

// Twelve loud hits at full volume, each a few milliseconds after the last, as
// a brawl piles them up: decoded by the output, summed with SDL's own mix (the
// one SDL_mixer runs over its channels), then through the master stage.
TEST(MasterStage, BurstOfOverlappingHitsStaysUnderFullScale) {
  auto output = engine::AudioOutput::shared();
  if (output->kind() == engine::Audio::Output::Silent) GTEST_SKIP() << "no mixer to decode with";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  ASSERT_EQ(format, AUDIO_S16SYS);

  std::vector<std::vector<std::int16_t>> hits;
  for (const char* name : {"punch.wav", "knockout.ogg", "headbutt.wav", "weapon-clash.ogg"}) {
    std::ifstream file(std::string(RAGDUEL_ASSETS_DIR) + "/sounds/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string problem;
    Mix_Chunk* chunk = output->decode(bytes.str(), problem);
    ASSERT_TRUE(chunk) << name << ": " << problem;
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    hits.emplace_back(samples, samples + chunk->alen / 2);
    output->free(chunk);
  }
  const size_t apart = static_cast<size_t>(frequency * 4 / 1000 * channels);  // 4 ms
  const int count = 12;
  size_t longest = 0;
  for (const auto& hit : hits) longest = std::max(longest, hit.size());
  std::vector<std::int16_t> mix(apart * count + longest, 0);
  for (int i = 0; i < count; ++i) {
    const auto& hit = hits[static_cast<size_t>(i) % hits.size()];
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(mix.data() + apart * static_cast<size_t>(i)),
                       reinterpret_cast<const Uint8*>(hit.data()), AUDIO_S16SYS, static_cast<Uint32>(hit.size() * 2),
                       SDL_MIX_MAXVOLUME);
  }

  engine::MasterStage stage(frequency, channels);
  stage.process(mix.data(), mix.size());
  EXPECT_EQ(stage.tally().saturated, 0u) << "the headroom keeps the mixer's own sum from clipping";
  EXPECT_GT(stage.tally().limited, 0u) << "the burst is loud enough to need the limiter";
  int loudest = 0;
  for (std::int16_t s : mix) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_LE(loudest, static_cast<int>(engine::PeakLimiter::Settings{}.ceiling * 32768) + 1);
}

// SDL_mixer cannot change a chunk's pitch, so a pitched voice plays a copy
// resampled once: a tone comes out higher by the pitch, and as much shorter.
TEST(AudioOutput, ResampledCopyIsHigherAndShorterByItsPitch) {
  auto output = engine::AudioOutput::shared();
  if (output->kind() == engine::Audio::Output::Silent) GTEST_SKIP() << "no mixer to decode with";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // One second of 16-bit mono, 441 Hz: the mixer converts it to its own format.
  std::string wav = "RIFF....WAVEfmt ";
  auto put = [&wav](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>(v >> (8 * i) & 0xff);
  };
  put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
  wav += "data";
  put(88200, 4);
  for (int i = 0; i < 44100; ++i) put(static_cast<std::uint16_t>(std::lround(16000 * std::sin(2 * Pi * 441 * i / 44100.0))), 2);
  wav.replace(4, 4, std::string{static_cast<char>((wav.size() - 8) & 0xff), static_cast<char>((wav.size() - 8) >> 8 & 0xff),
                                static_cast<char>((wav.size() - 8) >> 16 & 0xff), 0});
  std::string problem;
  Mix_Chunk* tone = output->decode(wav, problem);
  ASSERT_TRUE(tone) << problem;
  Mix_Chunk* higher = output->resample(tone, 1.05f);
  ASSERT_TRUE(higher);
  EXPECT_NEAR(static_cast<double>(higher->alen) / tone->alen, 1 / 1.05, 1e-3);
  // Rising zero crossings of the first channel, over the whole copy.
  const auto* samples = reinterpret_cast<const std::int16_t*>(higher->abuf);
  const size_t frames = higher->alen / 2 / static_cast<size_t>(channels);
  int crossings = 0;
  for (size_t f = 1; f < frames; ++f) {
    crossings += samples[(f - 1) * static_cast<size_t>(channels)] < 0 && samples[f * static_cast<size_t>(channels)] >= 0;
  }
  EXPECT_NEAR(crossings, 441, 2) << "the same cycles in a shorter time";
  EXPECT_EQ(output->resample(nullptr, 1.05f), nullptr);
  output->free(higher);
  output->free(tone);
}

}  // namespace
