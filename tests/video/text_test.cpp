// Text: sizes measured without drawing, line breaking and alignment, the
// fallback of a face whose files are missing, the cache, and what outline
// and shadow add to the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/draw/image.h"
#include "engine/draw/render_device.h"
#include "engine/draw/text_cache.h"
#include "engine/log/log.h"
#include "tests/engine/temp_folder.h"

using engine::Color;
using engine::FontFace;
using engine::TextCache;
using engine::TextStyle;
using engine::Vec2;

namespace {

constexpr const char* RegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const testing_support::TempFolder NotAFontFolder{"ragduel-text-"};
const std::string NotAFont = (NotAFontFolder.path() / "not-a-font.ttf").string();

class Text : public ::testing::Test {
protected:
  void SetUp() override {
    // The last-resort font is given as the ordinary first choice, so the tests that use this face
    // do not go through the fallback and log no warning.
    face.files = {engine::LastResortFontFile};
    style.pixelSize = 24;
  }

  // Changes a copy, so a test can vary one setting while the fixture's style stays the same for
  // its other calls. The plain function pointer accepts only lambdas that capture nothing.
  TextStyle styled(void (*change)(TextStyle&)) const {
    TextStyle s = style;
    change(s);
    return s;
  }

  // The text drawn white on black at the top-left corner, as the screen shows it.
  engine::Image shown(std::string_view utf8, const TextStyle& s) {
    const TextCache::Rendered& r = cache.render(face, utf8, s);
    device.beginFrame({0, 0, 0, 1});
    // The whole texture is drawn at its own size, one texel to a pixel, and the white tint leaves
    // its colours alone. Pixel positions in the capture can therefore be compared directly with
    // the rendered width and height.
    device.copy(*r.texture, {{0, 0}, {1, 1}, {0, 0}, {float(r.width), float(r.height)}}, {1, 1, 1, 1});
    return device.capture();
  }

  // The cache is built on the device, so the device is declared first and destroyed last.
  engine::RenderDevice device{{"text", 400, 300, true}};
  TextCache cache{device};
  FontFace face;
  TextStyle style;
};

// The first and last lit columns in rows [top, bottom), or {-1, -1}.
std::pair<int, int> litColumns(const engine::Image& image, int top, int bottom) {
  int first = -1, last = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Red is bright in white text and in a red outline alike, so this finds the outermost edge
      // of either.
      if (image.at(x, y).r > 0.5f) {
        if (first < 0 || x < first) first = x;
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST_F(Text, MeasuresWithoutDrawing) {
  const Vec2 play = cache.measure(face, "PLAY", style);
  const Vec2 wider = cache.measure(face, "PLAY PLAY", style);
  EXPECT_GT(play.x, 0);
  EXPECT_GT(wider.x, play.x);
  EXPECT_EQ(wider.y, play.y);
  EXPECT_EQ(cache.measure(face, "", style), Vec2(0, 0));
  // The counter is still zero after three measurements, which shows that measuring does not draw a
  // texture in passing.
  EXPECT_EQ(cache.stats().renders, 0);

  // Drawn at exactly the size asked: twice the pixels, twice the text.
  const Vec2 twice = cache.measure(face, "PLAY", styled([](TextStyle& s) { s.pixelSize = 48; }));
  // Sizes come out as whole pixels, and doubling the smaller size doubles its rounding error as
  // well. That is why two pixels are allowed.
  EXPECT_NEAR(twice.x, 2 * play.x, 2);
  EXPECT_NEAR(twice.y, 2 * play.y, 2);

  // What render makes is what was measured.
  const TextCache::Rendered& drawn = cache.render(face, "PLAY PLAY", style);
  EXPECT_EQ(Vec2(float(drawn.width), float(drawn.height)), wider);
}

struct WrapCase {
  const char* name;
  const char* text;
  const char* asWideAs;  // the line is one pixel wider than this text
  int lines;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class Wrapping : public Text, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, BreaksIntoLinesNoWiderThanAsked) {
  const WrapCase& c = GetParam();
  // The height of a line and the step to the next are measured from the font, so the expected
  // heights below hold for whatever font the face uses.
  const float oneLine = cache.measure(face, "A", style).y;
  const float step = cache.measure(face, "A\nB", style).y - oneLine;
  TextStyle wrapped = style;
  wrapped.wrap = true;
  // The extra pixel keeps the reference text itself from being broken by a rounding difference.
  wrapped.wrapWidth = cache.measure(face, c.asWideAs, style).x + 1;
  const Vec2 size = cache.measure(face, c.text, wrapped);
  EXPECT_LE(size.x, wrapped.wrapWidth);
  // Three lines, for example, are one full line height plus two steps.
  EXPECT_EQ(size.y, oneLine + (c.lines - 1) * step);

  wrapped.lineSpacing = 2;
  // Doubled spacing stretches only the steps between lines and not the first line. The allowed
  // difference grows with the number of lines, since each step may be rounded.
  EXPECT_NEAR(cache.measure(face, c.text, wrapped).y, oneLine + (c.lines - 1) * 2 * step, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Text, Wrapping,
                         ::testing::Values(WrapCase{"one word a line", "RAG DUEL STORE", "STORE", 3},
                                           WrapCase{"two words a line", "RAG DUEL RAG DUEL", "RAG DUEL", 2},
                                           WrapCase{"a word longer than the line", "VICTORYVICTORY", "VICTORY", 2},
                                           WrapCase{"paragraphs kept", "RAG\nDUEL", "RAG DUEL STORE", 2},
                                           WrapCase{"fits on one line", "RAG DUEL", "RAG DUEL", 1}),
                         [](const auto& tested) {
                           std::string name = tested.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(Text, AlignsLinesToEachOther) {
  style.color = {1, 1, 1, 1};
  struct Case {
    TextStyle::Align align;
    const char* name;
  };
  for (Case c : {Case{TextStyle::Align::Left, "left"}, Case{TextStyle::Align::Center, "center"},
                 Case{TextStyle::Align::Right, "right"}}) {
    style.align = c.align;
    // A short line above a long one: the short line's position relative to the long one reveals
    // the alignment.
    const engine::Image image = shown("W\nWWWW", style);
    // Both lines are equally high, so half the measured height separates their rows.
    const int half = static_cast<int>(cache.measure(face, "W\nWWWW", style).y / 2);
    const auto [shortLeft, shortRight] = litColumns(image, 0, half);
    const auto [longLeft, longRight] = litColumns(image, half, 2 * half);
    // Without lit pixels the columns would be -1, and the comparisons below would say nothing
    // about alignment.
    ASSERT_GE(shortLeft, 0) << c.name;
    switch (c.align) {
      case TextStyle::Align::Left: EXPECT_NEAR(shortLeft, longLeft, 1) << c.name; break;
      // Left plus right is twice the middle, so the sums compare the centres without a division. A
      // difference of 2 in the sum is one pixel in the centre.
      case TextStyle::Align::Center: EXPECT_NEAR(shortLeft + shortRight, longLeft + longRight, 2) << c.name; break;
      case TextStyle::Align::Right: EXPECT_NEAR(shortRight, longRight, 1) << c.name; break;
    }
    // When centred or right-aligned, the short line must start well inside the long one. This
    // catches an alignment that is ignored, which the check for centring might not make obvious.
    EXPECT_GT(shortLeft - longLeft, c.align == TextStyle::Align::Left ? -2 : 20) << c.name;
  }
}

struct DecorationCase {
  const char* name;
  float outline;
  Vec2 shadow;
  Vec2 growth;
};

void PrintTo(const DecorationCase& c, std::ostream* out) { *out << c.name; }

class Decoration : public Text, public ::testing::WithParamInterface<DecorationCase> {};

TEST_P(Decoration, GrowsThePicture) {
  const DecorationCase& c = GetParam();
  // Held by value, so that the second render cannot alter the sizes it is compared with.
  const TextCache::Rendered plain = cache.render(face, "VICTORY!\nLevel 12", style);
  TextStyle decorated = style;
  decorated.outlinePixels = c.outline;
  decorated.shadowOffset = c.shadow;
  const TextCache::Rendered& r = cache.render(face, "VICTORY!\nLevel 12", decorated);
  EXPECT_EQ(r.width - plain.width, c.growth.x);
  EXPECT_EQ(r.height - plain.height, c.growth.y);
}

INSTANTIATE_TEST_SUITE_P(Text, Decoration,
                         ::testing::Values(DecorationCase{"outline1", 1, {0, 0}, {2, 2}},
                                           DecorationCase{"outline3", 3, {0, 0}, {6, 6}},
                                           DecorationCase{"shadowDownRight", 0, {3, 4}, {3, 4}},
                                           DecorationCase{"shadowUpLeft", 0, {-5, -2}, {5, 2}},
                                           DecorationCase{"outlineAndShadow", 2, {0, 4}, {4, 8}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Text, FillShowsOverItsOutline) {
  // An outline wider than half the bar of an I would hide all its fill if
  // it were drawn on top.
  style.pixelSize = 64;
  style.color = {1, 1, 1, 1};
  style.outlineColor = {1, 0, 0, 1};
  style.outlinePixels = 8;
  const engine::Image image = shown("I", style);
  const TextCache::Rendered& r = cache.render(face, "I", style);
  const int row = r.height / 2;
  // Fill and outline are both fully red, so only green tells them apart: high in the white fill,
  // low in the red outline.
  const Color middle = image.at(r.width / 2, row);
  EXPECT_GT(middle.g, 0.9f);
  const int edge = litColumns(image, row, row + 1).first;
  ASSERT_GE(edge, 0);
  // Two pixels in from the edge is past the smoothed rim and still well within the 8 pixels of
  // outline.
  EXPECT_GT(image.at(edge + 2, row).r, 0.9f);
  EXPECT_LT(image.at(edge + 2, row).g, 0.1f);
}

TEST_F(Text, ARepeatedTextIsDrawnOnce) {
  const TextCache::Rendered first = cache.render(face, "STORE", style);
  // The text is passed as a separate string, so a hit here shows that the cache compares the
  // characters and not the address.
  const TextCache::Rendered& again = cache.render(face, std::string("STORE"), style);
  EXPECT_EQ(again.texture, first.texture);
  EXPECT_EQ(cache.stats().renders, 1);
  EXPECT_EQ(cache.stats().hits, 1);

  // Another colour is another texture.
  const TextCache::Rendered& red = cache.render(face, "STORE", styled([](TextStyle& s) { s.color = {1, 0, 0, 1}; }));
  EXPECT_NE(red.texture, first.texture);
  EXPECT_EQ(cache.stats().renders, 2);
}

TEST_F(Text, LetsGoOfTheLeastRecentlyUsedOverItsBudget) {
  // Four bytes for each pixel of the measured size, which is what the cache is expected to count
  // for the texture.
  const auto bytes = [&](const char* text) {
    const Vec2 size = cache.measure(face, text, style);
    return static_cast<size_t>(size.x * size.y * 4);
  };
  // One byte short of holding all three, so the third text must push out exactly one.
  TextCache small(device, bytes("PLAY") + bytes("STORE") + bytes("DUEL") - 1);
  small.render(face, "PLAY", style);
  small.render(face, "STORE", style);
  // Using PLAY again makes it newer than STORE. A cache that dropped the first one inserted would
  // lose PLAY here and fail below.
  small.render(face, "PLAY", style);  // now STORE is the oldest
  small.render(face, "DUEL", style);
  EXPECT_EQ(small.stats().evictions, 1);
  EXPECT_LE(small.stats().bytes, bytes("PLAY") + bytes("STORE") + bytes("DUEL") - 1);

  // The second PLAY above has already counted as a hit, so the checks below compare with this
  // value and not with zero.
  const int hits = small.stats().hits;
  small.render(face, "PLAY", style);
  EXPECT_EQ(small.stats().hits, hits + 1);
  // Must come after the check on PLAY. Rendering STORE puts it back in the cache, which may push
  // out another text. The unchanged count shows that it had to be drawn again.
  small.render(face, "STORE", style);
  EXPECT_EQ(small.stats().hits, hits + 1);
}

struct FallbackCase {
  const char* name;
  std::vector<std::string> files;
  std::string fallback;
  // Each of these files must appear in the single warning.
  std::vector<std::string> named;  // in the warning
  std::string chosen;
};

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class Fallback : public Text, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(Fallback, WarnsOnceNamingWhatIsMissing) {
  const FallbackCase& c = GetParam();
  // Written for every case, although only one of them lists it.
  std::ofstream(NotAFont) << "plain words, no glyphs";
  FontFace missing;
  missing.files = c.files;
  missing.fallback = c.fallback;
  engine::LogCapture log;
  cache.render(missing, "PLAY", style);
  // Another size cannot be served from the cache, so the font is needed a second time. The face
  // must remember its choice and not warn again.
  cache.render(missing, "PLAY", styled([](TextStyle& s) { s.pixelSize = 40; }));
  EXPECT_GT(cache.measure(missing, "STORE", style).x, 0);

  EXPECT_EQ(missing.chosenFile(), c.chosen);
  // An assertion, because the next line reads the first entry and there must be one.
  ASSERT_EQ(log.lines().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(log.lines()[0].rfind("warning", 0), 0u) << log.lines()[0];
  for (const std::string& file : c.named) EXPECT_TRUE(log.contains(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Text, Fallback,
    ::testing::Values(
        FallbackCase{"toTheFallback", {"/nowhere/Display-Bold.ttf"}, RegularFile, {"/nowhere/Display-Bold.ttf"}, RegularFile},
        FallbackCase{"toTheNextFile",
                     {"/nowhere/Display-Bold.ttf", RegularFile},
                     "",
                     {"/nowhere/Display-Bold.ttf"},
                     RegularFile},
        FallbackCase{"pastAFileThatIsNoFont", {NotAFont}, RegularFile, {NotAFont}, RegularFile},
        FallbackCase{"toTheLastResort",
                     {"/nowhere/Display-Bold.ttf"},
                     "/nowhere/Body-Bold.ttf",
                     {"/nowhere/Display-Bold.ttf", "/nowhere/Body-Bold.ttf"},
                     engine::LastResortFontFile}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Text, AFaceWhoseFilesAllExistSaysNothing) {
  engine::LogCapture log;
  cache.render(face, "PLAY", style);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(face.chosenFile(), engine::LastResortFontFile);
}

TEST_F(Text, TheDeviceKeepsOneCache) {
  // Asking twice for the same device must return the same object, or texts drawn through one call
  // would not be found by the next.
  EXPECT_EQ(&TextCache::of(device), &TextCache::of(device));
  const TextCache::Rendered& r = TextCache::of(device).render(face, "PLAY", style);
  EXPECT_NE(r.texture, nullptr);
}

}  // namespace
