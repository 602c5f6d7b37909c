// The check every SVG passes before the decoder sees it: what it refuses and
// where, what it lets through, and the hostile files of tests/corpus/svg (each
// crashed, stalled or aborted the game once) replayed through the check and
// the real picture loader.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/draw/picture.h"
#include "engine/draw/svg_check.h"
#include "engine/register_types.h"

namespace {

const std::string corpus = std::string(RAGDUEL_CORPUS_DIR) + "/svg";

std::string svg(const std::string& body, const std::string& viewBox = "0 0 100 100") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">" + body + "</svg>";
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

struct CheckCase {
  const char* name;
  std::string text;
  std::string element, attribute;  // where the problem sits
  std::string reason;              // part of it; empty: the text is accepted
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class SvgRule : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SvgRule, RefusesWhatCouldHurtTheDecoderAndNamesWhere) {
  const CheckCase& c = GetParam();
  const engine::SvgCheck check = engine::checkSvg(c.text);
  if (c.reason.empty()) {
    EXPECT_FALSE(check.problem) << "refused at <" << check.problem->element << "> " << check.problem->attribute
                                << ": " << check.problem->reason;
    return;
  }
  ASSERT_TRUE(check.problem) << "accepted";
  EXPECT_EQ(check.problem->element, c.element) << check.problem->reason;
  EXPECT_EQ(check.problem->attribute, c.attribute) << check.problem->reason;
  EXPECT_NE(check.problem->reason.find(c.reason), std::string::npos) << check.problem->reason;
}

const CheckCase checkCases[] = {
    // Accepted: what real pictures hold.
    {"HexColoursThatLookLikeExponents", svg(R"~(<rect width="9" height="9" fill="#9a6e55" stroke="#1e9999"/>)~"), "", "", ""},
    {"ViewBoxWithCommas", svg("<rect width=\"9\" height=\"9\"/>", "-5,-5,10,10"), "", "", ""},
    {"NumberTooSmallToMatter", svg(R"~(<rect width="9" height="9" opacity="1e-400"/>)~"), "", "", ""},
    {"EditorAttributesTheDecoderIgnores", svg(R"~(<g inkscape:zoom="1e999" id="layer1e999"/>)~"), "", "", ""},
    {"NoDashPattern", svg(R"~(<path d="M0 0 L9 9" stroke="red" stroke-dasharray="none"/>)~"), "", "", ""},
    {"SiblingScalesDoNotMultiply", svg(repeated(R"~(<g transform="scale(9)"><rect width="9" height="9"/></g>)~", 20)), "", "",
     ""},
    {"ShapeScalesDoNotMultiply", svg(repeated(R"~(<rect width="9" height="9" transform="scale(90)"/>)~", 20)), "", "", ""},
    {"GroupThatClosesItselfLastsNoLonger", svg(repeated(R"~(<g transform="scale(90)"/>)~", 20)), "", "", ""},
    {"ScalesWithinTheLimit",
     svg(R"~(<g transform="translate(400 392) rotate(216) scale(-2.4 2.4)"><g transform="matrix(2 0 0 2 5 5)"><rect width="9" height="9" transform="skewX(30)"/></g></g>)~"),
     "", "", ""},

    // Numbers.
    {"NumberBeyondAFloat", svg(R"~(<path d="M0 0 L1e39 0"/>)~"), "path", "d", "the number 1e39 is beyond"},
    {"NumberBeyondADouble", svg(R"~(<rect width="9" height="-1e400"/>)~"), "rect", "height", "the number -1e400 is beyond"},
    {"NumberBeyondTheSaneRange", svg(R"~(<circle r="200000"/>)~"), "circle", "r", "beyond ±100000"},
    {"NumberInAStyle", svg(R"~(<path d="M0 0 L9 9" style="stroke:red;stroke-width:3e38"/>)~"), "path", "style", "3e38"},
    {"NumberTooLongToRead", svg("<rect width=\"" + std::string(70, '1') + "\"/>"), "rect", "width",
     "a number of 70 characters"},

    // Transforms.
    {"GroupsThatMultiplyPastTheLimit", svg(repeated(R"~(<g transform="scale(90)">)~", 3) + repeated("</g>", 3)), "g",
     "transform", "may scale by 729000"},
    {"EndTagRestoresTheScaleBefore",
     svg(R"~(<g transform="scale(90)"><g transform="scale(90)"></g></g><g transform="scale(90)"><rect transform="scale(9)"/></g>)~"),
     "", "", ""},
    {"GradientTransformLastsInItsGroup",
     svg(R"~(<g transform="scale(50)"><linearGradient id="g" transform="scale(50)"/><rect transform="scale(50)"/></g>)~"),
     "rect", "transform", "may scale by 125000"},
    {"TransformInAStyle", svg(R"~(<g style="transform:scale(90)"><g style="transform: scale(90)"><g style="transform:scale(90)"/></g></g>)~"),
     "g", "transform", "may scale by"},
    {"StyleInsideAStyle", svg(R"~(<g style="style:transform:scale(9)"/>)~"), "g", "style", "a style inside a style"},
    {"GradientTransformPastTheLimit", svg(R"~(<linearGradient id="g" gradientTransform="scale(100) scale(200)"/>)~"),
     "linearGradient", "gradientTransform", "may scale by 20000"},
    {"SkewAtARightAngle", svg(R"~(<rect transform="skewX(90)"/>)~"), "rect", "transform", "may scale by"},
    {"RotateWithTwoNumbers", svg(R"~(<rect transform="rotate(10 5)"/>)~"), "rect", "transform", "rotate cannot take 2"},
    {"MatrixWithFiveNumbers", svg(R"~(<rect transform="matrix(1 0 0 1 5)"/>)~"), "rect", "transform", "matrix cannot take 5"},
    {"UnknownTransform", svg(R"~(<rect transform="scale(2) wobble(3)"/>)~"), "rect", "transform", "at \"wobble(3)\""},
    {"TransformNotClosed", svg(R"~(<rect transform="scale(2"/>)~"), "rect", "transform", "is not closed"},
    {"TransformWithoutParentheses", svg("<rect transform=\"" + repeated("scale", 1000) + "\"/>"), "rect",
     "transform", "expected '(' after scale"},

    // Dashes.
    {"DashPattern", svg(R"~(<path d="M0 0 L9 9" stroke="red" stroke-dasharray="1 1"/>)~"), "path", "stroke-dasharray",
     "stalls the decoder"},
    {"DashPatternInAStyle", svg(R"~(<path d="M0 0 L9 9" style="stroke: red; stroke-dasharray: 1"/>)~"), "path", "style",
     "stalls the decoder"},

    // The <svg> element and its viewBox.
    {"NoSvgElement", "<rect width=\"9\" height=\"9\"/>", "", "", "no <svg> element"},
    {"NoViewBox", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>", "", "", "needs a viewBox"},
    {"SecondSvgElement", svg(svg("<rect/>")), "svg", "", "one <svg> element"},
    {"ViewBoxOfThreeNumbers", svg("", "0 0 10"), "svg", "viewBox", "expected four numbers"},
    {"ViewBoxWithAWord", svg("", "0 0 10 10 wide"), "svg", "viewBox", "expected four numbers"},
    {"ViewBoxAfterASeparator", svg("", ",9-0 9 8"), "svg", "viewBox", "the first at the start"},
    {"ViewBoxAfterASpace", svg("", " 0 0 10 10"), "svg", "viewBox", "the first at the start"},
    {"ViewBoxTwice", "<svg viewBox \"\"viewBox=\"0 0 4 4\"/>", "svg", "viewBox", "given more than once"},
    {"ViewBoxOfNoWidth", svg("", "0 0 0 10"), "svg", "viewBox", "positive width and height"},
    {"ViewBoxTooSmall", svg("", "0 0 0.001 0.001"), "svg", "viewBox", "shorter than 0.01"},
    {"ViewBoxTooThin", svg("", "0 0 6500 100"), "svg", "viewBox", "more than 64 times"},

    // The file as a whole.
    {"ZeroByte", svg(std::string("<rect/>\0<rect/>", 15)), "", "", "zero byte"},
    {"TooLarge", svg(std::string(engine::MaxSvgBytes, ' ')), "", "", "a picture may hold 262144"},
    {"TooManyShapes", svg(repeated(R"~(<rect width="9" height="9"/>)~", 257)), "rect", "", "more than 256 shapes"},
    {"PathsWithTooManyPoints", svg(repeated(R"~(<path d="M0 0 L1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9"/>)~", 204) + R"~(<polygon points="1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9"/>)~"), "polygon",
     "points", "more than 4096 numbers"},
    {"TooManyAttributes", svg("<rect" + repeated(" a=\"1\"", 101) + "/>"), "rect", "", "more than 100 attributes"},
    {"ValueTheTagEndsInside", "<svg viewBox=\" 1 0 1 2>", "svg", "viewBox", "no closing quote"},
    {"SvgNestedInAnotherElement", "<defs><svg viewBox=\"0 0 1 1\">", "svg", "", "must come first"},
    {"NegativeWidth", "<svg viewBox=\"0 0 1 1\" width=\" -5\"/>", "svg", "width", "cannot be negative"},
    {"NegativeHeight", "<svg viewBox=\"0 0 1 1\" height=\"-1e-3px\"/>", "svg", "height", "cannot be negative"},
    {"ValueOfAShapeTheTagEndsInside", svg(R"~(<rect width="9>)~"), "rect", "width", "no closing quote"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SvgRule, ::testing::ValuesIn(checkCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(SvgCheck, ReadsTheViewBoxTheDecoderReads) {
  const engine::SvgCheck check = engine::checkSvg(svg("<rect/>", "-5,-10  20 ,40 "));
  ASSERT_FALSE(check.problem) << check.problem->reason;
  EXPECT_EQ(check.viewBox.minX, -5);
  EXPECT_EQ(check.viewBox.minY, -10);
  EXPECT_EQ(check.viewBox.width, 20);
  EXPECT_EQ(check.viewBox.height, 40);
}

// A file of the corpus and where its problem sits; one accepted now is drawn
// by the real decoder.
struct CorpusCase {
  const char* file;
  const char* location;  // what the message says after the file
  const char* reason;    // part of the message; empty: accepted
};

void PrintTo(const CorpusCase& c, std::ostream* out) { *out << c.file; }

class SvgCorpus : public ::testing::TestWithParam<CorpusCase> {
protected:
  void SetUp() override { engine::registerEngineTypes(); }
};

TEST_P(SvgCorpus, IsRefusedWithFileAndPlaceOrDrawn) {
  const CorpusCase& c = GetParam();
  std::ifstream in(corpus + "/" + c.file, std::ios::binary);
  ASSERT_TRUE(in) << "missing from the corpus";
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(engine::checkSvg(bytes.str()).problem.has_value(), *c.reason != '\0');

  engine::AssetDatabase assets(corpus);
  try {
    const auto& picture = assets.load<engine::Picture>(c.file);
    EXPECT_EQ(*c.reason, '\0') << "accepted";
    EXPECT_GT(picture.size.x, 0);
  } catch (const engine::AssetLoadError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.find(std::string(c.file) + ": " + c.location), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

const CorpusCase corpusCases[] = {
    // A crash in the decoder's gradient fill.
    {"gradient-coordinate-beyond-float.svg", "at <linearGradient>.x2: ", "the number 1e39 is beyond"},
    {"gradient-coordinates-near-float-max.svg", "at <linearGradient>.x1: ", "the number -3e38 is beyond"},
    {"gradient-behind-a-comment.svg", "at <linearGradient>.x2: ", "the number 1e39 is beyond"},
    {"gradient-transform-stretch.svg", "at <linearGradient>.gradientTransform: ", "may scale by 1e+40"},
    {"nested-groups-stretch.svg", "at <g>.transform: ", "may scale by 1e+06"},
    // Minutes in the decoder's dashing.
    {"dash-along-long-stroke.svg", "at <path>.stroke-dasharray: ", "stalls the decoder"},
    {"dash-in-style.svg", "at <path>.style: ", "stalls the decoder"},
    // Read from uninitialised memory in the decoder.
    {"transform-without-arguments.svg", "at <rect>.transform: ", "scale cannot take 0 numbers"},
    // Aborts of the viewBox reader it replaced.
    {"viewbox-not-a-number.svg", "at <svg>.viewBox: ", "expected four numbers"},
    {"viewbox-beyond-float.svg", "at <svg>.viewBox: ", "the number 1e39 is beyond"},
    // Overflowed the stack of the viewBox reader it replaced; harmless.
    {"long-svg-tag.svg", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Files, SvgCorpus, ::testing::ValuesIn(corpusCases), [](const auto& tested) {
  std::string name = tested.param.file;
  name = name.substr(0, name.find('.'));
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
});

// Files added to the corpus without a row (a fuzzer's finds) are replayed too:
// checked, and drawn only when the check lets them through.
TEST(SvgCorpusFolder, EveryFileIsCheckedAndOnlyAcceptedOnesDecoded) {
  engine::registerEngineTypes();
  engine::AssetDatabase assets(corpus);
  for (const std::string& file : assets.paths()) {
    std::ifstream in(corpus + "/" + file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const bool accepted = !engine::checkSvg(bytes.str()).problem;
    try {
      assets.loadAny(file);
    } catch (const engine::AssetLoadError& e) {
      EXPECT_FALSE(accepted && std::string(e.what()).find("cannot be drawn") == std::string::npos) << e.what();
    }
  }
}

}  // namespace
