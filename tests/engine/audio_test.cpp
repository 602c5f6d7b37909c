// Sound: clips checked from their headers, mixer groups and their volume
// parameters, sources with overlapping one-shots, music cross-fades on real
// time. Every rule is checked twice: through the mixer (the default device,
// or SDL's dummy driver where there is none) with the gain read back from the
// channel, and with no output at all. The clips are silence.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_player.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/register_types.h"
#include "tests/engine/temp_folder.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::MixerGroup;
using engine::MusicPlayer;
using engine::VoiceInfo;
using engine::World;

namespace {

// Appends the low width bytes of value, lowest byte first, whatever the byte order of the host.
// 8000 is 0x1F40, so four bytes come out as 40 1F 00 00. Bits above width bytes are dropped
// without a report.
void putLe(std::string& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
}

// The size field counts the body alone, without the 8 bytes of id and size before it. No pad byte
// is added, so a caller with an odd body has to append one itself, as the "LIST" chunk in the
// length test does.
std::string chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  putLe(out, body.size(), 4);
  return out + body;
}

// The two derived fields follow from the others: 22050 Hz stereo at 16 bits gives 22050 * 2 * 16 /
// 8 = 88200 bytes per second and 2 * 16 / 8 = 4 bytes per sample frame. Format 1 is PCM; other
// values are passed through so that tests can build headers the loader refuses.
std::string fmtChunk(int format, int channels, int rate, int bits) {
  std::string body;
  putLe(body, format, 2);
  putLe(body, channels, 2);
  putLe(body, rate, 4);
  putLe(body, rate * channels * bits / 8, 4);
  putLe(body, channels * bits / 8, 2);
  putLe(body, bits, 2);
  return chunk("fmt ", body);
}

// The declared size covers the word "WAVE" and the chunks, hence the extra 4, but not "RIFF" or
// the size field itself.
std::string riff(const std::string& chunks) {
  std::string out = "RIFF";
  putLe(out, 4 + chunks.size(), 4);
  return out + "WAVE" + chunks;
}

// Silence, 16-bit mono at 8 kHz.
std::string silentWav(double seconds) {
  // Two bytes per sample: 0.1 s is 800 samples and so 1600 data bytes, the figure that the
  // truncation case below expects in its message.
  const int rate = 8000;
  return riff(fmtChunk(1, 1, rate, 16) + chunk("data", std::string(2 * static_cast<size_t>(seconds * rate), '\0')));
}

// One Ogg page holding one packet (the CRC is not checked by the loader).
std::string oggPage(std::uint64_t granule, const std::string& packet) {
  // The fixed part is 27 bytes with the lacing count, then come the lacing values and the packet.
  // The order of the writes is the layout of the page, so none of them can be moved.
  std::string page = "OggS";
  page += '\0';  // version
  page += '\0';  // flags
  putLe(page, granule, 8);
  putLe(page, 1, 4);  // stream serial
  putLe(page, 0, 4);  // page number
  putLe(page, 0, 4);  // CRC
  // A packet's length is stored as a run of 255s closed by one value below 255: 300 bytes become
  // 255, 45. A length that is an exact multiple of 255 still needs a closing 0, which is why the
  // last value is added unconditionally.
  std::string lacing;
  size_t left = packet.size();
  for (; left >= 255; left -= 255) lacing += static_cast<char>(255);
  lacing += static_cast<char>(left);
  // The count has to fit one byte, so a packet can have at most 255 lacing values, that is 65024
  // bytes.
  page += static_cast<char>(lacing.size());
  return page + lacing + packet;
}

std::string vorbisHeader(int rate) {
  std::string packet = "\x01vorbis";
  putLe(packet, 0, 4);  // version
  packet += '\x01';     // channels
  putLe(packet, rate, 4);
  // Zeros stand in for the header fields after the sample rate, as the tests read nothing but the
  // rate out of this packet.
  return packet + std::string(15, '\0');
}

class AudioFiles : public ::testing::Test {
protected:
  void SetUp() override { engine::registerEngineTypes(); }

  // An ofstream does not create folders, so the parents are made first. Binary mode keeps bytes
  // equal to a line feed from being translated on Windows, and the temporary stream closes at the
  // end of the statement, so the file is complete before a database reads it.
  void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((folder.path() / path).parent_path());
    std::ofstream(folder.path() / path, std::ios::binary) << bytes;
  }

  // Being a member of the base fixture, the folder is built before and removed after the database
  // and world that derived fixtures hold.
  testing_support::TempFolder folder{"ragduel-audio-"};
};

TEST_F(AudioFiles, ClipLengthComesFromTheHeader) {
  // The data is 22050 * 2 * 2 / 4 = 22050 bytes at 88200 bytes per second, so 0.25 s. The "LIST"
  // body has three bytes and is followed by one pad byte; a reader that forgot the padding would
  // look for the next chunk one byte too early.
  write("a.wav", riff(fmtChunk(1, 2, 22050, 16) + chunk("LIST", "odd") + '\0' +
                      chunk("data", std::string(22050 * 2 * 2 / 4, '\0'))));
  // A granule position of all ones marks a page on which no packet ends, so it must not be taken
  // as a time. The length comes from the final page: 66150 / 44100 = 1.5 s.
  write("b.ogg", oggPage(0, vorbisHeader(44100)) + oggPage(~std::uint64_t{0}, "middle") + oggPage(66150, "end"));
  engine::AssetDatabase db(folder.path());
  EXPECT_DOUBLE_EQ(db.load<AudioClip>("a.wav").lengthSeconds, 0.25) << "stereo, past a padded chunk";
  EXPECT_EQ(db.load<AudioClip>("a.wav").format, AudioClip::Format::Wav);
  EXPECT_DOUBLE_EQ(db.load<AudioClip>("b.ogg").lengthSeconds, 1.5) << "from the last page that ends a packet";
}

TEST_F(AudioFiles, BrokenSoundFilesSayWhatIsWrong) {
  const std::string good = silentWav(0.1);
  // Each row spoils one thing and names a piece of the expected message. "cut-header.wav" keeps
  // the 12 bytes of the RIFF form and a chunk id without its size; "cut.ogg" keeps 40 of 59 bytes,
  // ending inside the packet. The FLAC literal is split in two because F is a hex digit and would
  // otherwise be read as part of the \x escape.
  const struct {
    std::string file, bytes, reason;
  } cases[] = {
      {"text.wav", "not a sound at all", "is not a WAV file: it does not start with \"RIFF\""},
      {"avi.wav", "RIFF" + good.substr(4, 4) + "AVI " + good.substr(12), "its RIFF form is not \"WAVE\""},
      {"cut.wav", good.substr(0, good.size() - 10), "is truncated: its data chunk declares 1600 bytes and holds 1590"},
      {"cut-header.wav", good.substr(0, 16), "a chunk header is cut off"},
      {"float.wav", riff(fmtChunk(3, 1, 8000, 32) + chunk("data", "")), "must be PCM (format 1), found format 3"},
      {"8bit.wav", riff(fmtChunk(1, 1, 8000, 8) + chunk("data", "")), "16-bit samples, found 8-bit"},
      {"nodata.wav", riff(fmtChunk(1, 1, 8000, 16)), "has no data chunk"},
      {"nofmt.wav", riff(chunk("data", "")), "has no fmt chunk"},
      {"text.ogg", "not a sound at all", "is not an Ogg file: it does not start with \"OggS\""},
      {"cut.ogg", oggPage(0, vorbisHeader(44100)).substr(0, 40), "is truncated: the Ogg page at byte 0 is cut off"},
      {"flac.ogg", oggPage(0, "\x7f" "FLAC" + std::string(20, '\0')), "holds neither Vorbis nor Opus sound"},
  };
  for (const auto& c : cases) write("sounds/" + c.file, c.bytes);
  engine::AssetDatabase db(folder.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Caught by hand instead of with EXPECT_THROW because the text matters too: it must name the
    // file by its path in the folder and give the reason.
    try {
      db.loadAny("sounds/" + c.file);
      ADD_FAILURE() << "loaded";
    } catch (const engine::AssetLoadError& e) {
      EXPECT_NE(std::string(e.what()).find("sounds/" + c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// A mixer of Master with Music and Sound below it, and a few clips.
class AudioScene : public AudioFiles, public ::testing::WithParamInterface<bool> {
protected:
  // The order matters: files go to disk first, then the database opens their folder, then the
  // world is built on the database. The raw pointers filled in at the end refer to assets the
  // database loaded, so they serve as identities to compare with what the voices report.
  void SetUp() override {
    AudioFiles::SetUp();
    write("audio/master.json", R"({"MixerGroup": {"name": "Master", "volumeParameter": "MasterVolume"}})");
    write("audio/music.json",
          R"({"MixerGroup": {"name": "Music", "parent": "audio/master.json", "volumeParameter": "MusicVolume"}})");
    write("audio/sound.json",
          R"({"MixerGroup": {"name": "Sound", "parent": "audio/master.json", "volumeParameter": "SoundVolume"}})");
    write("audio/mixer.json",
          R"({"AudioMixer": {"groups": ["audio/master.json", "audio/music.json", "audio/sound.json"]}})");
    write("audio/hit.wav", silentWav(0.5));
    write("audio/theme.wav", silentWav(10));
    write("audio/fight.wav", silentWav(10));
    db = std::make_unique<engine::AssetDatabase>(folder.path());
    world = std::make_unique<World>(db.get());
    // Has to come before anything opens the output of this world, since choosing silence after
    // that throws.
    if (silent()) Audio::useSilentOutput(*world);
    mixer = &db->load<engine::AudioMixer>("audio/mixer.json");
    music = &db->load<MixerGroup>("audio/music.json");
    sound = &db->load<MixerGroup>("audio/sound.json");
    hit = &db->load<AudioClip>("audio/hit.wav");
    theme = &db->load<AudioClip>("audio/theme.wav");
    fight = &db->load<AudioClip>("audio/fight.wav");
  }

  bool silent() const { return GetParam(); }
  Audio& audio() { return Audio::of(*world); }

  // Works for both AudioSource and MusicPlayer, as both have the group field. The field is set
  // directly here because nothing plays yet; a source with live voices is rerouted through
  // setOutputAudioMixerGroup instead.
  template <class T>
  T& player(const std::string& name, MixerGroup* group) {
    auto& component = world->createObject(name).addComponent<T>();
    component.outputAudioMixerGroup = group;
    return component;
  }

  // Matches voices by the address of their component and returns copies, so a result is a
  // snapshot: call it again after a frame or a change.
  std::vector<VoiceInfo> voicesOf(const engine::Component& source) {
    std::vector<VoiceInfo> found;
    for (const VoiceInfo& v : audio().voices()) {
      if (v.source == &source) found.push_back(v);
    }
    return found;
  }
  // The channel volume (0 to 128) of the one voice of `source`.
  int volumeOf(const engine::Component& source) {
    const auto voices = voicesOf(source);
    // With no voice or several there is no single volume, and -1 makes the comparison in the test
    // fail. The cast drops the fraction: -6 dB is a gain of about 0.501, times 128 is 64.15, so
    // 64.
    return voices.size() == 1 ? static_cast<int>(voices[0].gain * 128) : -1;
  }

  std::unique_ptr<engine::AssetDatabase> db;
  std::unique_ptr<World> world;  // goes before the clips it plays
  engine::AudioMixer* mixer = nullptr;
  MixerGroup* music = nullptr;
  MixerGroup* sound = nullptr;
  AudioClip* hit = nullptr;
  AudioClip* theme = nullptr;
  AudioClip* fight = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Output, AudioScene, ::testing::Values(false, true),
                         [](const auto& tested) { return tested.param ? "Silent" : "Mixer"; });

TEST_P(AudioScene, OutputIsTheMixerUnlessSilentOnPurpose) {
  if (silent()) {
    EXPECT_EQ(audio().output(), Audio::Output::Silent);
  } else {
    // Asking for the output also opens it, which is what makes the next line throw; swapping the
    // two would change what is tested.
    EXPECT_NE(audio().output(), Audio::Output::Silent) << "the dummy driver is always there to fall back on";
    EXPECT_THROW(Audio::useSilentOutput(*world), std::logic_error) << "too late once the output is open";
  }
}

TEST_P(AudioScene, ParametersSetTheGainOfPlayingVoicesThroughTheirParents) {
  auto& effects = player<AudioSource>("Effects", sound);
  auto& songs = player<AudioSource>("Songs", music);
  auto& plain = player<AudioSource>("Plain", nullptr);
  // Half of 128 is the 64 that must hold in each row below, whatever the parameters are.
  plain.volume = 0.5f;
  for (AudioSource* source : {&effects, &songs, &plain}) {
    source->clip = theme;
    source->Play();
  }
  // Decibels add up along the parents: Master -6 and Sound -6 make -12 dB, a gain of 0.251 and a
  // volume of 32, while Music under the same Master stays at 64. At -80 dB the gain is 0.0001,
  // which truncates to 0. A sum above 0 dB is held at 128.
  const struct {
    float master, music, sound;
    int musicVolume, soundVolume;
  } cases[] = {
      {0, 0, 0, 128, 128},     {0, -80, 0, 0, 128},    {0, -6, 0, 64, 128},
      {-6, 0, -6, 64, 32},     {-80, 0, 0, 0, 0},      {0, -200, 12, 0, 128},  // louder than full is full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Master " << c.master << ", Music " << c.music << ", Sound " << c.sound);
    ASSERT_TRUE(audio().setFloat(*mixer, "MasterVolume", c.master));
    ASSERT_TRUE(audio().setFloat(*mixer, "MusicVolume", c.music));
    ASSERT_TRUE(audio().setFloat(*mixer, "SoundVolume", c.sound));
    EXPECT_EQ(volumeOf(songs), c.musicVolume);
    EXPECT_EQ(volumeOf(effects), c.soundVolume);
    EXPECT_EQ(volumeOf(plain), 64) << "a source with no group goes straight to the output";
  }
  // Starts from a value that was not set, to show that the call writes it. The parameter reads
  // back as the -200 given in the last row, although the gain it leads to is 0.
  float value = 1;
  EXPECT_TRUE(audio().getFloat(*mixer, "MusicVolume", value));
  EXPECT_EQ(value, -200);
}

TEST_P(AudioScene, UnknownParametersAreRefusedAndReportedOnce) {
  engine::LogCapture log;
  // The 5 must survive the refused read, which shows that a failed getFloat leaves its output
  // argument alone.
  float value = 5;
  EXPECT_FALSE(audio().setFloat(*mixer, "Volume", -10));
  EXPECT_FALSE(audio().getFloat(*mixer, "Volume", value));
  EXPECT_EQ(value, 5);
  int reports = 0;
  // Searching with the quotes keeps "SoundVolume" from counting as "Volume". The refused set and
  // the refused read together may log one line.
  for (const std::string& line : log.lines()) reports += line.find("\"Volume\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(audio().getFloat(*mixer, "SoundVolume", value));
  EXPECT_EQ(value, 0) << "a parameter never set is at full volume";
}

TEST_P(AudioScene, SourceRoutedElsewhereAtRunTimeTakesItsVoicesAlong) {
  audio().setFloat(*mixer, "MusicVolume", -80);
  auto& source = player<AudioSource>("Speaker", sound);
  source.PlayOneShot(*hit);
  ASSERT_EQ(volumeOf(source), 128);
  // The new group and its volume are checked without a frame in between, so the change has to
  // reach the live voice at once.
  source.setOutputAudioMixerGroup(music);
  EXPECT_EQ(voicesOf(source)[0].group, music);
  EXPECT_EQ(volumeOf(source), 0);
}

TEST_P(AudioScene, OneShotsOnOneSourceOverlapEachOnItsOwnChannelAndEnd) {
  auto& source = player<AudioSource>("Fighter", sound);
  source.clip = theme;
  source.loop = true;
  source.Play();
  // The shots start at 0, 0.1 and 0.2 s, so when the loop is done they have been heard for 0.3,
  // 0.2 and 0.1 s. With the looping theme that makes four voices.
  for (int i = 0; i < 3; ++i) {
    source.PlayOneShot(*hit);
    world->frame(0.1);
  }
  auto voices = voicesOf(source);
  ASSERT_EQ(voices.size(), 4u);
  for (size_t i = 0; i < voices.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_NE(voices[i].channel, voices[j].channel);
  }
  world->frame(0.25);  // the first ends (0.55 s), the last has 0.35 s heard
  EXPECT_EQ(voicesOf(source).size(), 3u);
  // Another 0.3 s takes the two remaining shots to 0.75 and 0.65 s, past their 0.5 s.
  world->runFrames(3, 0.1);
  voices = voicesOf(source);
  ASSERT_EQ(voices.size(), 1u) << "the one-shots are over";
  EXPECT_EQ(voices[0].clip, theme) << "its own clip loops on";
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioScene, VoicesStopWithTheirSource) {
  auto& disabled = player<AudioSource>("Disabled", sound);
  auto& destroyed = player<AudioSource>("Destroyed", sound);
  for (AudioSource* source : {&disabled, &destroyed}) {
    source->clip = theme;
    source->Play();
    source->PlayOneShot(*hit);
  }
  disabled.gameObject().setActive(false);
  world->destroy(destroyed.gameObject());
  // The frame is far shorter than the 0.5 s and 10 s clips, so voices missing afterwards were
  // stopped and did not simply run out.
  world->frame(0.02);
  EXPECT_TRUE(audio().voices().empty());
  disabled.PlayOneShot(*hit);
  EXPECT_TRUE(audio().voices().empty()) << "an inactive source plays nothing";
}

TEST_P(AudioScene, AuthoredSourcePlaysOnAwake) {
  write("templates/speaker.json", R"({"template": {"name": "Speaker", "components": [{"AudioSource": {
      "outputAudioMixerGroup": "audio/sound.json", "clip": "audio/hit.wav", "volume": 0.25, "loop": true,
      "playOnAwake": true}}]}})");
  auto& speaker = world->instantiate(db->load<engine::Template>("templates/speaker.json").root());
  const auto voices = voicesOf(*speaker.getComponent<AudioSource>());
  ASSERT_EQ(voices.size(), 1u);
  // Pointer equality holds because the paths in the template resolve to the same asset objects
  // that SetUp loaded.
  EXPECT_EQ(voices[0].clip, hit);
  EXPECT_EQ(voices[0].group, sound);
  EXPECT_EQ(voices[0].gain, 0.25f);
  // One second is twice the length of the clip, so without looping the voice would be gone.
  world->runFrames(10, 0.1);
  EXPECT_EQ(audio().voices().size(), 1u) << "it loops";
  world->sendMessage(speaker, "Stop");
  EXPECT_TRUE(audio().voices().empty());
}

TEST_P(AudioScene, MusicCrossFadesOnRealTime) {
  auto& jukebox = player<MusicPlayer>("Jukebox", music);
  // A fade of 0 seconds puts the music at full volume at once, before a frame has run.
  jukebox.playMusic(*theme, 0);
  ASSERT_EQ(volumeOf(jukebox), 128);
  world->time().setTimeScale(0);  // a pause menu does not hold the fade
  jukebox.playMusic(*fight, 1);
  // Half of the 1 s fade: the old music falls and the new one rises in a straight line, so both
  // stand at 0.5. Steps of 0.25 are exact in binary, which allows comparison without a tolerance.
  world->runFrames(2, 0.25);
  auto voices = voicesOf(jukebox);
  ASSERT_EQ(voices.size(), 2u);
  for (const VoiceInfo& v : voices) EXPECT_EQ(v.gain * 128, 64) << (v.clip == theme ? "theme" : "fight");
  world->runFrames(2, 0.25);
  voices = voicesOf(jukebox);
  // At the end of the fade the old voice is removed, not kept at zero volume.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, fight);
  EXPECT_EQ(voices[0].gain, 1);
  const engine::VoiceId playing = voices[0].id;
  jukebox.playMusic(*fight, 1);
  EXPECT_EQ(voicesOf(jukebox)[0].id, playing) << "the same music goes on undisturbed";
  EXPECT_EQ(jukebox.music(), fight);
}

TEST_P(AudioScene, GlideMovesAParameterEvenlyInDecibelsOnRealTime) {
  auto& jukebox = player<AudioSource>("Jukebox", music);
  jukebox.clip = theme;
  jukebox.Play();
  world->time().setTimeScale(0.25f);  // a knockout's slow motion does not slow the glide
  ASSERT_TRUE(audio().glideFloat(*mixer, "MusicVolume", -12, 1));
  world->runFrames(2, 0.25);
  EXPECT_EQ(volumeOf(jukebox), 64) << "half way: -6 dB";
  world->runFrames(3, 0.25);
  EXPECT_EQ(volumeOf(jukebox), 32) << "there and no further: -12 dB";
  float value = 0;
  audio().getFloat(*mixer, "MusicVolume", value);
  EXPECT_EQ(value, -12);

  audio().glideFloat(*mixer, "MusicVolume", -80, 1);
  world->frame(0.25);
  audio().setFloat(*mixer, "MusicVolume", 0);
  world->runFrames(4, 0.25);
  EXPECT_EQ(volumeOf(jukebox), 128) << "a set takes over from the glide";
  EXPECT_FALSE(audio().glideFloat(*mixer, "Volume", 0, 1));
}

TEST_P(AudioScene, PitchedOneShotsPlayToTheNearestStepAndEndByTheirOwnLength) {
  auto& source = player<AudioSource>("Fighter", sound);
  source.PlayOneShot(*hit, 1, 1.034f);
  source.PlayOneShot(*hit, 1, 0.5f);
  source.PlayOneShot(*hit, 0.5f);
  auto voices = voicesOf(source);
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FLOAT_EQ(voices[0].pitch, 1.03f);
  EXPECT_FLOAT_EQ(voices[1].pitch, 1 - Audio::MaxPitchSteps * Audio::PitchStep) << "no further than the steps go";
  EXPECT_FLOAT_EQ(voices[2].pitch, 1);
  EXPECT_EQ(voices[2].gain * 128, 64) << "the volume scale times the source's volume";
  world->frame(0.49);  // the clip is 0.5 s: 0.485 s at 1.03 times its speed
  voices = voicesOf(source);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_LT(voices[0].pitch, 1);
  world->frame(0.02);
  ASSERT_EQ(voicesOf(source).size(), 1u) << "the slowed one plays 0.5 / 0.88 s";
  world->frame(0.07);
  EXPECT_TRUE(voicesOf(source).empty());
}

TEST_P(AudioScene, BackgroundHoldsVoicesUntilTheForeground) {
  auto& source = player<AudioSource>("Fighter", sound);
  source.PlayOneShot(*hit);
  world->applicationPause(true);
  // 1.25 s pass in the background, more than the 0.5 s clip lasts, and the voice must not advance.
  // Afterwards it needs its full two frames of 0.25 s to end.
  world->runFrames(5, 0.25);
  EXPECT_EQ(voicesOf(source).size(), 1u);
  world->applicationPause(false);
  world->frame(0.25);
  EXPECT_EQ(voicesOf(source).size(), 1u);
  world->frame(0.25);
  EXPECT_TRUE(voicesOf(source).empty());
}

TEST_P(AudioScene, SoundsDroppedWhenEveryChannelIsBusyNeverTakeTheMusic) {
  engine::LogCapture log;
  auto& source = player<AudioSource>("Crowd", sound);
  size_t playing = 0;
  for (; playing < 100; ++playing) {
    source.PlayOneShot(*hit);
    // A shot that found no channel leaves the count where it was, so playing ends as the number of
    // shots that sound. No frame runs here, so none of them can finish; the limit of 100 ends the
    // loop if channels never run out.
    if (audio().voices().size() == playing) break;
  }
  ASSERT_LT(playing, 100u) << "some channels are left for music";
  auto& jukebox = player<MusicPlayer>("Jukebox", music);
  jukebox.playMusic(*theme, 1);
  EXPECT_EQ(voicesOf(jukebox).size(), 1u);
  // One more shot after the music has started must still be dropped, which shows that shots do not
  // take the music's place.
  source.PlayOneShot(*hit);
  EXPECT_EQ(voicesOf(source).size(), playing);
  // A dropped shot is ordinary in a busy scene and must not be logged as an error.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_P(AudioScene, WorldsShareTheOutputWithoutSharingVoicesOrParameters) {
  // Built on the same database, so clips and groups are the same objects in both worlds. The
  // silent choice belongs to a world and has to be repeated for this one.
  World other(db.get());
  if (silent()) Audio::useSilentOutput(other);
  auto& here = player<AudioSource>("Here", sound);
  auto& there = other.createObject("There").addComponent<AudioSource>();
  there.outputAudioMixerGroup = sound;
  here.PlayOneShot(*theme);
  there.PlayOneShot(*theme);
  // The mixer asset is shared but the parameter's value is kept per world: this one goes to 0
  // while the fixture's world stays at full gain.
  Audio::of(other).setFloat(*mixer, "SoundVolume", -80);
  ASSERT_EQ(audio().voices().size(), 1u);
  ASSERT_EQ(Audio::of(other).voices().size(), 1u);
  EXPECT_EQ(audio().voices()[0].gain, 1);
  EXPECT_EQ(Audio::of(other).voices()[0].gain, 0);
  // Channels have to differ where both worlds play into one mixer, so the comparison is skipped
  // for silent output.
  if (!silent()) {
    EXPECT_NE(audio().voices()[0].channel, Audio::of(other).voices()[0].channel);
  }
}

TEST_P(AudioScene, OutputOutlivesTheWorldsThatLeaveIt) {
  // Opens the output for the fixture's world first, so that the other world joins and leaves while
  // it is in use. The -6 dB afterwards must still reach the channel and give 64.
  audio().output();
  {
    World other(db.get());
    if (silent()) Audio::useSilentOutput(other);
    Audio::of(other).output();
  }
  auto& source = player<AudioSource>("Fighter", sound);
  source.PlayOneShot(*theme);
  audio().setFloat(*mixer, "SoundVolume", -6);
  EXPECT_EQ(volumeOf(source), 64) << "the channel still answers";
}

}  // namespace
