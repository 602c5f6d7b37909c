// The game's sounds: the committed files are what the recipes make, each is a
// WAV or an Ogg Vorbis file the game can play at the level and length it
// should have, and recipes with a problem are refused saying where.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sound-synth/recipe.h"
#include "tools/sound-synth/recipe_fields.h"
#include "tools/sound-synth/render.h"
#include "tools/sound-synth/wav.h"

namespace {

// Checks the sound synthesiser from two sides: the committed WAV files against the recipes they
// come from, and small recipes written in the tests against the samples or the error they should
// give. The files are compared byte for byte with a new rendering, then read by a separate WAV
// reader, so a mistake in the writer is not hidden by using the same code to read. Problems in a
// file are thrown as exceptions by the helpers; the format test turns them into failures and goes
// on with the next file.
const std::filesystem::path RecipesFile = RAGDUEL_SOURCE_DIR "/tools/sounds/recipes.json";
const std::filesystem::path SoundsFolder = RAGDUEL_SOURCE_DIR "/assets/sounds";

std::string readBytes(const std::filesystem::path& path) {
  // Binary, since a text-mode stream may translate line ends on some platforms and change the
  // bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + " cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A WAV file as a player reads it: walked chunk by chunk, without the
// synthesiser's writer.
struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads a number of up to four bytes, lowest byte first, and throws if it would pass the end of
// the data. The bytes 0x22 0x56 give 0x5622, which is 22050.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
  if (at + size > bytes.size()) throw std::runtime_error("ends inside a chunk");
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

Wav readWav(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    throw std::runtime_error("not a RIFF WAVE file");
  }
  // The size field leaves out the first eight bytes, the RIFF mark and the field itself.
  if (littleEndian(bytes, 4, 4) != bytes.size() - 8) throw std::runtime_error("RIFF size is not the file's");
  Wav wav;
  bool hasFormat = false, hasData = false;
  // Starts behind the 12-byte header; unknown chunks are stepped over by their size.
  for (std::size_t at = 12; at < bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = littleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) throw std::runtime_error("chunk " + id + " runs past the end");
    if (id == "fmt ") {
      wav.format = static_cast<int>(littleEndian(bytes, body, 2));
      wav.channels = static_cast<int>(littleEndian(bytes, body + 2, 2));
      wav.rate = static_cast<int>(littleEndian(bytes, body + 4, 4));
      wav.bits = static_cast<int>(littleEndian(bytes, body + 14, 2));
      // The two derived fields must agree with the rest: 22050 Hz, one channel and 16 bits make
      // 44100 bytes per second and 2 per frame.
      if (littleEndian(bytes, body + 8, 4) != static_cast<std::uint32_t>(wav.rate * wav.channels * wav.bits / 8) ||
          littleEndian(bytes, body + 12, 2) != static_cast<std::uint32_t>(wav.channels * wav.bits / 8)) {
        throw std::runtime_error("bytes per second or per frame do not match the format");
      }
      hasFormat = true;
    } else if (id == "data") {
      // Takes whole 16-bit samples; a single byte left at the end of the chunk is ignored.
      for (std::size_t i = body; i + 1 < body + size; i += 2) {
        // The cast brings the sign back: 0xFFFF becomes -1.
        wav.samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, i, 2)));
      }
      hasData = true;
    }
    // Chunks are padded to an even length that their size does not count, so a body of 5 bytes
    // takes up 6.
    at = body + size + size % 2;
  }
  if (!hasFormat || !hasData) throw std::runtime_error("no fmt or no data chunk");
  return wav;
}

// An Ogg Vorbis file as far as its pages tell: the rate of its identification
// header and the samples its last page counts.
struct Ogg {
  std::uint32_t rate = 0;
  std::uint64_t samples = 0;
};

Ogg readOgg(const std::string& bytes) {
  Ogg ogg;
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes.compare(at, 4, "OggS") != 0) throw std::runtime_error("no Ogg page at byte " + std::to_string(at));
    const std::size_t segments = littleEndian(bytes, at + 26, 1);
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += littleEndian(bytes, at + 27 + i, 1);
    const std::size_t start = at + 27 + segments;
    if (at == 0) {
      if (bytes.compare(start, 7, "\x01vorbis") != 0) throw std::runtime_error("not Vorbis");
      ogg.rate = littleEndian(bytes, start + 12, 4);
    }
    const std::uint64_t granule = std::uint64_t{littleEndian(bytes, at + 10, 4)} << 32 | littleEndian(bytes, at + 6, 4);
    if (granule != ~std::uint64_t{0}) ogg.samples = granule;
    at = start + body;
    if (at > bytes.size()) throw std::runtime_error("the last page is cut off");
  }
  return ogg;
}

bool keptAsOgg(const synth::Recipe& recipe) { return recipe.file.ends_with(".ogg"); }

// Peak level relative to full scale, 32768: a peak of 16384 is about -6 dB. Pure silence gives
// minus infinity, which fails the lower limits of the callers.
double peakDbfs(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20 * std::log10(peak / 32768.0);
}

// An effect states its length; music follows from its beats: one bar of 4 beats at tempo 120 lasts
// 2 s.
double secondsOf(const synth::Recipe& recipe) {
  if (const auto* effect = std::get_if<synth::Effect>(&recipe.sound)) return effect->length;
  const auto& music = std::get<synth::Music>(recipe.sound);
  return music.bars * music.beatsPerBar * 60 / music.tempo;
}

// Parses and renders in one go, so a RecipeError from either step reaches the caller. A recipe
// count other than one is a mistake in the test and throws a different type.
std::vector<std::int16_t> renderOnly(const std::string& text) {
  const std::vector<synth::Recipe> recipes = synth::parseRecipes(text, "test.json");
  if (recipes.size() != 1) throw std::logic_error("expected one recipe");
  return synth::render(recipes.front());
}

// The Ogg files are the encoder's (tools/make-sounds), so only their form is
// checked here; their samples are those the recipe makes, checked below.
TEST(Sounds, CommittedFilesAreWhatTheRecipesMake) {
  for (const synth::Recipe& recipe : synth::loadRecipes(RecipesFile)) {
    SCOPED_TRACE(recipe.file);
    if (keptAsOgg(recipe)) {
      Ogg ogg;
      try {
        ogg = readOgg(readBytes(SoundsFolder / recipe.file));
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      EXPECT_EQ(ogg.rate, static_cast<std::uint32_t>(recipe.rate));
      EXPECT_NEAR(static_cast<double>(ogg.samples), secondsOf(recipe) * recipe.rate, 1)
          << "run tools/make-sounds and commit the sounds";
      continue;
    }
    const std::string made = synth::wavBytes(synth::render(recipe), recipe.rate);
    const std::string committed = readBytes(SoundsFolder / recipe.file);
    const auto [differs, _] = std::ranges::mismatch(made, committed);
    EXPECT_TRUE(made == committed) << "sizes " << made.size() << " and " << committed.size()
                                   << ", first difference at byte " << differs - made.begin()
                                   << "; run tools/make-sounds and commit the sounds";
  }
}

TEST(Sounds, CommittedFilesHaveTheFormatLevelAndLengthOfTheirRecipes) {
  for (const synth::Recipe& recipe : synth::loadRecipes(RecipesFile)) {
    SCOPED_TRACE(recipe.file);
    Wav wav;
    try {
      // An Ogg file is encoded from the samples the recipe makes, read here as that WAV.
      wav = readWav(keptAsOgg(recipe) ? synth::wavBytes(synth::render(recipe), recipe.rate)
                                      : readBytes(SoundsFolder / recipe.file));
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_EQ(wav.format, 1);  // PCM
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.rate, recipe.rate);
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_NEAR(static_cast<double>(wav.samples.size()), secondsOf(recipe) * recipe.rate, 1);

    double sum = 0;
    for (std::int16_t s : wav.samples) sum += s;
    EXPECT_LT(std::abs(sum / wav.samples.size()) / 32768, 0.005) << "a DC offset";

    const bool effect = std::holds_alternative<synth::Effect>(recipe.sound);
    const double peak = peakDbfs(wav.samples);
    if (effect) {
      EXPECT_GE(peak, -1.5);
      EXPECT_LE(peak, -0.9);
      // Faded at both ends, so starting or stopping one never clicks. (The
      // music is a loop: its end runs on into its start.)
      EXPECT_LE(std::abs(wav.samples.front()), 2);
      EXPECT_LE(std::abs(wav.samples.back()), 2);
    } else {
      // Under the effects.
      EXPECT_GE(peak, -3.5);
      EXPECT_LE(peak, -2.5);
    }
  }
}

TEST(SoundSynth, ANoteHeldOverTheEndOfALoopRingsOnAtItsStart) {
  // One bar of 2 s; the last step starts at 1.875 s and its release lasts to 2.175 s.
  const std::vector<std::int16_t> loop = renderOnly(R"({"music": [{"file": "m.wav", "tempo": 120, "bars": 1,
      "tracks": [{"name": "tone", "pattern": ". . . . . . . . . . . . . . . A4",
                  "layers": [{"wave": "sine", "freq": 440, "release": 0.3}]}]}]})");
  // The recipe names no rate, so this also pins the default of 22050.
  ASSERT_EQ(loop.size(), 2u * 22050);
  int startPeak = 0;
  // The first 50 ms, 1102 samples. The pattern opens with fifteen rests, so sound here can only be
  // the last note's release carried round from the end.
  for (std::size_t i = 0; i < 22050 / 20; ++i) startPeak = std::max(startPeak, std::abs(static_cast<int>(loop[i])));
  EXPECT_GT(startPeak, 10000);

  int largestStep = 0;
  for (std::size_t i = 1; i < loop.size(); ++i) largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
  // The join counts as smooth if it is no bigger than the largest step between neighbours inside
  // the loop.
  EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep) << "a jump where the loop joins";
}

TEST(SoundSynth, RecipesWithAProblemAreRefusedSayingWhere) {
  const auto effect = [](const std::string& layer, const std::string& more = "") {
    return R"({"effects": [{"file": "a.wav", "length": 0.1, )" + more + R"("layers": [)" + layer + "]}]}";
  };
  const auto music = [](const std::string& pattern, const std::string& layer = R"({"wave": "sine", "freq": 440})") {
    return R"({"music": [{"file": "m.wav", "tempo": 120, "bars": 1, "tracks": [{"name": "lead", "pattern": ")" +
           pattern + R"(", "layers": [)" + layer + "]}]}]}";
  };
  const struct {
    std::string recipes;
    std::string error;
  } cases[] = {
      {R"({"effects": [)", "test.json: not valid JSON: parse error at line 1, column 14"},
      {"{}", R"(test.json: no recipes: expected "effects" or "music")"},
      {R"({"effects": [{"file": "a.wav", "layers": [{"wave": "sine", "freq": 440}]}]})",
       R"(test.json: a.wav: missing "length")"},
      {R"({"effects": [{"file": "../a.wav", "length": 0.1, "layers": [{"wave": "sine", "freq": 440}]}]})",
       R"(test.json: effects[0]: "file" must be a name like "punch.wav" or "music.ogg" (lower case, digits, -), got "../a.wav")"},
      {R"({"effects": [{"file": "a.mp3", "length": 0.1, "layers": [{"wave": "sine", "freq": 440}]}]})",
       R"(test.json: effects[0]: "file" must be a name like "punch.wav" or "music.ogg" (lower case, digits, -), got "a.mp3")"},
      {R"({"effects": [{"file": "a.wav", "length": 0.1, "layers": [{"wave": "noise"}]},)"
       R"( {"file": "a.wav", "length": 0.2, "layers": [{"wave": "noise"}]}]})",
       "test.json: two recipes for a.wav"},
      {effect(R"({"wave": "sqare"})"),
       R"(test.json: a.wav: layers[0]: unknown wave "sqare" (sine, square, saw, triangle or noise))"},
      {effect(R"({"wave": "sine", "freq": 440, "decy": 0.1})"), R"(test.json: a.wav: layers[0]: unknown key "decy")"},
      {effect(R"({"wave": "noise", "freq": 440})"), R"(test.json: a.wav: layers[0]: unknown key "freq")"},
      {effect(R"({"wave": "sine", "freq": 30000})"),
       R"(test.json: a.wav: layers[0]: "freq" values must be above 0 and below 22050, got 30000)"},
      {effect(R"({"wave": "sine", "freq": [[0, 200], [0.1, 100], [0.05, 300]]})"),
       R"(test.json: a.wav: layers[0]: "freq" times must rise from 0 on, got 0.05)"},
      {effect(R"({"wave": "sine", "freq": 440, "attack": -1})"),
       R"(test.json: a.wav: layers[0]: "attack" must be from 0 to 60, got -1)"},
      {effect(R"({"wave": "noise", "filters": [{"lowpass": 500, "highpass": 100}]})"),
       R"(test.json: a.wav: layers[0]: filters[0]: both "lowpass" and "highpass")"},
      {effect(R"({"wave": "sine", "freq": 440, "level": 0})"), "a.wav: is silent"},
      {effect(R"({"wave": "sine", "freq": 440})", R"("peak_db": 0, )"),
       R"(test.json: a.wav: "peak_db" must be from -40 to -0.1, got 0)"},
      {music(". H4"),
       R"(test.json: m.wav: tracks[0] (lead): "pattern": "H4" at step 1 is not x, a note (A4, C#3, Bb2), - or .)"},
      {music("- A4"), R"(test.json: m.wav: tracks[0] (lead): "pattern": "-" at step 0 holds no note)"},
      {music("x . ."),
       R"(test.json: m.wav: tracks[0] (lead): "pattern" has 3 steps, which do not divide the loop's 16)"},
      {music("A4 A9"),
       R"(test.json: m.wav: tracks[0] (lead): layers[0]: the highest note of the pattern takes "freq" to 14080 Hz,)"
       R"( not below half the sample rate)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipes);
    try {
      renderOnly(c.recipes);
      ADD_FAILURE() << "accepted";
    } catch (const synth::RecipeError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error) << e.what();
    }
  }
}

TEST(SoundSynth, AMissingRecipesFileIsNamed) {
  try {
    synth::loadRecipes("/no/such/recipes.json");
    ADD_FAILURE() << "loaded";
  } catch (const synth::RecipeError& e) {
    // The whole message is compared here, and it starts with the path as it was given.
    EXPECT_STREQ(e.what(), "/no/such/recipes.json: cannot be opened");
  }
}

}  // namespace
