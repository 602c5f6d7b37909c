// Keyframed curves: Hermite pieces, tangents and held ends.

#include <gtest/gtest.h>

#include "engine/anim/curve.h"

namespace {

struct CurveCase {
  const char* name;
  engine::Curve curve;
  float time;
  float expected;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class CurveValue : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValue, AtTime) { EXPECT_NEAR(GetParam().curve.evaluate(GetParam().time), GetParam().expected, 1e-5); }

// Key fields are time, value, incoming tangent, outgoing tangent. Flat tangents give 3t² - 2t³: at
// 0.25 that is 0.1875 - 0.03125 = 0.15625.
const engine::Curve easeInOut{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
const engine::Curve bump{{{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}};

const CurveCase curveCases[] = {
    {"EmptyIsZero", {}, 0.3f, 0},
    {"ConstantEverywhere", engine::Curve::constant(1), 7, 1},
    {"LinearMiddle", engine::Curve::linear(0, 2, 2, 4), 0.5f, 2.5f},
    {"FlatTangentsEaseAtTheMiddle", easeInOut, 0.5f, 0.5f},
    {"FlatTangentsEaseNearTheStart", easeInOut, 0.25f, 0.15625f},
    {"HitsEveryKey", bump, 0.5f, 1},
    {"TangentShapesThePiece", bump, 0.25f, 0.75f},
    {"HoldsBeforeTheFirstKey", bump, -3, 0},
    {"HoldsAfterTheLastKey", engine::Curve::linear(0, 0, 1, 5), 2, 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, CurveValue, ::testing::ValuesIn(curveCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
