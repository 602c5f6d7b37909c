// Lines, trails, particles and scrolling pictures: their geometry in world
// space and their behaviour over frames driven with explicit time steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/line.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/sprite.h"
#include "engine/draw/texture_scroller.h"
#include "engine/draw/trail.h"
#include "engine/register_types.h"

using engine::Color;
using engine::DrawVertex;
using engine::GameObject;
using engine::Line;
using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::Trail;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// Declared first in fixtures, so the types exist before any member adds a component.
struct Registered {
  Registered() { engine::registerEngineTypes(); }
};

void expectNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

void expectColorNear(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

// Positive when b lies counter-clockwise of a. The coverage test uses the sign to tell the sides
// of an edge, the cone test to sign an angle.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Whether any triangle covers the point, whatever its winding.
bool covered(Vec2 p, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
               c = vertices[indices[i + 2]].position;
    // Each value tells on which side of one edge the point lies. A point outside has both signs;
    // one inside has a single sign, which one depending on the winding. A zero counts as neither,
    // so points on an edge are covered and no gap shows between triangles that share it.
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0, hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(hasNegative && hasPositive)) return true;
  }
  return false;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = Vec2::dot(ab, ab);
  // Clamping keeps the nearest point on the segment: for a (0, 0), b (1, 0) and p (2, 0) the raw t
  // is 2, becomes 1, and the distance is 1. A segment of zero length takes t = 0 instead of
  // dividing zero by zero.
  const float t = lengthSquared > 0 ? std::clamp(Vec2::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Vec2::distance(p, a + ab * t);
}

float distanceToPath(Vec2 p, const std::vector<Vec2>& path) {
  // A single point has no segments, so the loop below would leave the distance infinite. The case
  // that draws a dot relies on this branch.
  if (path.size() == 1) return Vec2::distance(p, path[0]);
  float best = INFINITY;
  for (size_t i = 0; i + 1 < path.size(); ++i) best = std::min(best, distanceToSegment(p, path[i], path[i + 1]));
  return best;
}

void expectFinite(const std::vector<DrawVertex>& vertices) {
  for (const DrawVertex& v : vertices) {
    // ASSERT leaves this helper at the first bad vertex, but the calling test goes on.
    ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << "a vertex is not a number";
  }
}

// ================================================================ Line

struct LineCase {
  const char* name;
  std::vector<Vec2> points;
  bool useWorldSpace;
  Vec3 parentPosition;
  // In degrees, counter-clockwise, as the expected points of the 90 degree cases show.
  float parentRotation;
  Vec3 parentScale;
  std::vector<Vec2> expectedWorld;  // worked out by hand; the line sits at local (1, 0) under the parent
  float width;
};

// GoogleTest finds this overload by argument type and prints the case by its name instead of
// dumping its bytes. The other case types below have theirs for the same reason.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineStroke : public ::testing::TestWithParam<LineCase> {
protected:
  Registered registered;
  World world;
};

// A round-capped line covers exactly the points within half its width of
// the path: that checks the width, the caps, the joins and the placement at once.
TEST_P(LineStroke, CoversThePointsWithinHalfTheWidthOfThePath) {
  const LineCase& c = GetParam();
  GameObject& parent = world.createObject("parent");
  parent.transform().setLocalPosition(c.parentPosition);
  parent.transform().setLocalRotation(c.parentRotation);
  parent.transform().setLocalScale(c.parentScale);
  GameObject& holder = world.createObject("line", &parent);
  // This offset makes the parent's turn and scale matter even for the first point. With the parent
  // at (2, 1) turned by 90 degrees, local point (1, 0) becomes (2, 0) under the parent, turns to
  // (0, 2) and lands on (2, 3).
  holder.transform().setLocalPosition({1, 0});
  Line& line = holder.addComponent<Line>();
  line.points = c.points;
  line.useWorldSpace = c.useWorldSpace;
  line.width = c.width;
  line.color = {0.2f, 0.4f, 0.6f, 0.8f};

  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  line.buildGeometry(vertices, indices);
  ASSERT_FALSE(indices.empty());
  expectFinite(vertices);
  for (const DrawVertex& v : vertices) ASSERT_EQ(v.color, line.color);

  const float half = c.width / 2;
  // The box around the expected path, which the scan widens by a full width on each side so that
  // stray geometry next to the line is noticed as well.
  Vec2 low = c.expectedWorld[0], high = low;
  for (Vec2 p : c.expectedWorld) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  // Nine samples across the width: for a width of 0.2 the grid step is about 0.022, fine enough to
  // hit gaps at joins and caps.
  const float step = c.width / 9;
  // Counted and reported once with the first position, since an assertion inside the scan would
  // print one failure per grid point.
  int holes = 0, spills = 0;
  Vec2 firstHole, firstSpill;
  for (float x = low.x - c.width; x <= high.x + c.width; x += step) {
    for (float y = low.y - c.width; y <= high.y + c.width; y += step) {
      const Vec2 p{x, y};
      const float d = distanceToPath(p, c.expectedWorld);
      const bool in = covered(p, vertices, indices);
      // Arcs are polygons inside the true circle; leave room for their flats.
      if (d < 0.95f * half && !in && holes++ == 0) firstHole = p;
      // The counter is behind the && and moves for real spills alone, so the comparison with 0
      // picks out the first. With a half width of 0.1, points nearer than 0.095 must be covered
      // and points beyond 0.101 must not be; nothing is claimed in between.
      if (d > 1.01f * half && in && spills++ == 0) firstSpill = p;
    }
  }
  EXPECT_EQ(holes, 0) << "uncovered near the path, first at (" << firstHole.x << ", " << firstHole.y << ")";
  EXPECT_EQ(spills, 0) << "covered far from the path, first at (" << firstSpill.x << ", " << firstSpill.y << ")";
}

// A right-angled bend whose two legs have different directions, so that a wrong turn or mirror
// cannot land on the same shape.
const std::vector<Vec2> ell = {{0, 0}, {1, 0}, {1, 1}};

// The parent's scale applies before its turn and its turn before its move. In "MirroredAndTurned"
// local (0, 0) sits at (1, 0), mirrors to (-1, 0), turns to (0, -1) and moves to (1, -2). In
// "ScaledParentKeepsTheWorldWidth" the points are tripled while the width expected in the world
// stays 0.2.
const LineCase lineCases[] = {
    {"WorldPointsIgnoreTheTransform", ell, true, {5, 5, 0}, 40, {2, 2, 1}, ell, 0.2f},
    {"LocalPointsFollowAMovedTurnedParent", ell, false, {2, 1, 0}, 90, {1, 1, 1}, {{2, 2}, {2, 3}, {1, 3}}, 0.2f},
    {"LocalPointsFollowAMirroredParent", ell, false, {0, 0, 0}, 0, {-1, 1, 1}, {{-1, 0}, {-2, 0}, {-2, 1}}, 0.2f},
    {"MirroredAndTurned", ell, false, {1, -1, 0}, 90, {-1, 1, 1}, {{1, -2}, {1, -3}, {0, -3}}, 0.2f},
    {"ScaledParentKeepsTheWorldWidth", ell, false, {0, 0, 0}, 0, {3, 3, 1}, {{3, 0}, {6, 0}, {6, 3}}, 0.2f},
    {"SharpBend", {{0, 0}, {1, 0}, {0, 0.3f}}, true, {}, 0, {1, 1, 1}, {{0, 0}, {1, 0}, {0, 0.3f}}, 0.2f},
    {"DoublesBackOnItself", {{0, 0}, {1, 0}, {0.2f, 0}}, true, {}, 0, {1, 1, 1}, {{0, 0}, {1, 0}, {0.2f, 0}}, 0.2f},
    {"ZigZag",
     {{0, 0}, {0.5f, 0.5f}, {1, 0}, {1.5f, 0.5f}, {2, 0}},
     true,
     {},
     0,
     {1, 1, 1},
     {{0, 0}, {0.5f, 0.5f}, {1, 0}, {1.5f, 0.5f}, {2, 0}},
     0.3f},
    {"RepeatedPointsInside",
     {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}},
     true,
     {},
     0,
     {1, 1, 1},
     ell,
     0.2f},
    {"AllPointsTogetherDrawADot", {{2, 2}, {2, 2}, {2, 2}}, true, {}, 0, {1, 1, 1}, {{2, 2}}, 0.3f},
};

INSTANTIATE_TEST_SUITE_P(Line, LineStroke, ::testing::ValuesIn(lineCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Line, SquareEndsStopAtTheEndPointsAndBendsAreStillFilled) {
  Registered registered;
  World world;
  Line& line = world.createObject("line").addComponent<Line>();
  line.points = ell;
  line.width = 0.2f;
  line.roundCaps = false;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  line.buildGeometry(vertices, indices);

  // With half a width of 0.1, this point is just inside the long edge and just past the start. The
  // next two are 0.05 beyond an end, where a round cap would have covered them. The last lies
  // outside both straight strips, at x > 1 and y < 0, so nothing but the join can cover it.
  EXPECT_TRUE(covered({0.02f, 0.09f}, vertices, indices)) << "the body reaches its start";
  EXPECT_FALSE(covered({-0.05f, 0}, vertices, indices)) << "nothing beyond the start";
  EXPECT_FALSE(covered({1, 1.05f}, vertices, indices)) << "nothing beyond the end";
  EXPECT_TRUE(covered({1.03f, -0.03f}, vertices, indices)) << "the outer corner of the bend is filled";
}

struct EmptyLineCase {
  const char* name;
  std::vector<Vec2> points;
  float width;
  bool roundCaps;
};

void PrintTo(const EmptyLineCase& c, std::ostream* out) { *out << c.name; }

class LineDrawsNothing : public ::testing::TestWithParam<EmptyLineCase> {};

TEST_P(LineDrawsNothing, ForDegenerateInput) {
  const EmptyLineCase& c = GetParam();
  Registered registered;
  World world;
  Line& line = world.createObject("line").addComponent<Line>();
  line.points = c.points;
  line.width = c.width;
  line.roundCaps = c.roundCaps;
  std::vector<DrawVertex> vertices{{}};  // left over from before: must be replaced
  std::vector<int> indices{0, 0, 0};
  line.buildGeometry(vertices, indices);
  EXPECT_TRUE(indices.empty());
  EXPECT_TRUE(vertices.empty());
}

// One point draws nothing even with round caps, unlike the three equal points above, which make a
// dot. Two equal points with square ends have neither a direction nor a cap to draw.
const EmptyLineCase emptyLineCases[] = {
    {"NoPoints", {}, 0.1f, true},
    {"OnePoint", {{1, 1}}, 0.1f, true},
    {"NoWidth", {{0, 0}, {1, 0}}, 0, true},
    {"NegativeWidth", {{0, 0}, {1, 0}}, -0.1f, true},
    {"CoincidentPointsWithSquareEnds", {{1, 1}, {1, 1}}, 0.1f, false},
};

INSTANTIATE_TEST_SUITE_P(Line, LineDrawsNothing, ::testing::ValuesIn(emptyLineCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ================================================================ Trail

class TrailTest : public ::testing::Test {
protected:
  Registered registered;
  World world;
  // The members build on one another in order: the types are registered, then the world exists,
  // then the object, then its trail.
  GameObject& blade = world.createObject("blade");
  Trail& trail = blade.addComponent<Trail>();

  // Moves first, so that the frame that follows sees and records the new position.
  void moveAndFrame(float x, float y, double dt = 0.1) {
    blade.transform().setPosition({x, y, 0});
    world.frame(dt);
  }
  std::vector<float> recordedX() const {
    std::vector<float> xs;
    for (const Trail::Point& p : trail.points()) xs.push_back(p.position.x);
    return xs;
  }
};

TEST_F(TrailTest, RecordsAPointOnlyAfterMovingFarEnough) {
  // The steps from the last recorded point are 0.02 and 0.04, too short, then 0.06, recorded. 0.07
  // is then just 0.01 away, and 0.12 is 0.06 away and recorded. Measured from frame to frame, the
  // 0.06 would have been a step of 0.02 and left out.
  for (float x : {0.0f, 0.02f, 0.04f, 0.06f, 0.07f, 0.12f}) moveAndFrame(x, 0, 0.01);
  EXPECT_EQ(recordedX(), (std::vector<float>{0.0f, 0.06f, 0.12f}))
      << "measured from the last recorded point, not the last frame";

  trail.clear();
  EXPECT_TRUE(trail.points().empty());
  // This is 0.01 from the last point recorded before the clear, too near to count if that point
  // were still remembered.
  moveAndFrame(0.13f, 0, 0.01);
  EXPECT_EQ(recordedX(), (std::vector<float>{0.13f})) << "after clearing it starts from where the object is";
}

struct TrailExpiryCase {
  const char* name;
  float timeScale;
  size_t kept;
  float oldestX;
};

void PrintTo(const TrailExpiryCase& c, std::ostream* out) { *out << c.name; }

class TrailExpiry : public TrailTest, public ::testing::WithParamInterface<TrailExpiryCase> {};

TEST_P(TrailExpiry, PointsLiveForTheTrailTimeInScaledTime) {
  const TrailExpiryCase& c = GetParam();
  trail.time = 0.32f;
  world.time().setTimeScale(c.timeScale);
  for (int k = 1; k <= 20; ++k) moveAndFrame(static_cast<float>(k), 0);  // 0.1 s real per frame
  ASSERT_EQ(trail.points().size(), c.kept);
  EXPECT_FLOAT_EQ(trail.points().front().position.x, c.oldestX);
  EXPECT_FLOAT_EQ(trail.points().back().position.x, 20);
  // The newest point carries the scaled time of the frame just run, the same clock its age is
  // measured on.
  EXPECT_DOUBLE_EQ(trail.points().back().time, world.time().time());
}

const TrailExpiryCase trailExpiryCases[] = {
    {"FullSpeed", 1, 4, 17},
    {"HalfSpeedKeepsTwiceAsMany", 0.5f, 7, 14},
    {"QuarterSpeed", 0.25f, 13, 8},
    {"PausedKeepsEverything", 0, 20, 1},
};

INSTANTIATE_TEST_SUITE_P(Trail, TrailExpiry, ::testing::ValuesIn(trailExpiryCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TrailTest, AStillObjectsTrailShrinksAway) {
  for (int k = 0; k < 5; ++k) moveAndFrame(static_cast<float>(k), 0);
  for (int k = 0; k < 5; ++k) world.frame(0.1);
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  trail.buildGeometry(vertices, indices);
  // A strip needs two points, so the one that remains under the object gives no triangles.
  EXPECT_TRUE(indices.empty());
  EXPECT_EQ(recordedX(), (std::vector<float>{4})) << "only where it stands";
}

TEST_F(TrailTest, NarrowsAndFadesFromTheNewestToTheOldestPoint) {
  trail.time = 0.4f;
  trail.startWidth = 0.2f;
  trail.endWidth = 0;
  trail.widthMultiplier = 2;
  trail.startColor = {1, 0, 0, 1};
  // With a trail time of 0.4 these ages are 0.75, 0.5, 0.25 and 0 of the way to the end. The width
  // at a quarter of the way is (0.2 * 0.75) * 2 = 0.3, and the colour is a quarter of the way from
  // red to clear white: (1, 0.25, 0.25, 0.75).
  for (int k = 0; k < 4; ++k) moveAndFrame(static_cast<float>(k), 0);  // ages 0.3, 0.2, 0.1, 0

  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  trail.buildGeometry(vertices, indices);
  // Two vertices for each of the four points, and two triangles for each of the three gaps: 3 * 2
  // * 3 = 18 indices.
  ASSERT_EQ(vertices.size(), 8u);
  EXPECT_EQ(indices.size(), 18u);
  expectFinite(vertices);
  struct Expected {
    float x, width;
    Color color;
  };
  // By default the end colour is the start's white gone transparent.
  const Expected expected[] = {
      {3, 0.4f, {1, 0, 0, 1}},
      {2, 0.3f, {1, 0.25f, 0.25f, 0.75f}},
      {1, 0.2f, {1, 0.5f, 0.5f, 0.5f}},
      {0, 0.1f, {1, 0.75f, 0.75f, 0.25f}},
  };
  for (size_t k = 0; k < 4; ++k) {
    const DrawVertex& a = vertices[2 * k];
    const DrawVertex& b = vertices[2 * k + 1];
    const std::string at = "pair " + std::to_string(k);
    expectNear((a.position + b.position) / 2, {expected[k].x, 0}, at + " centred on its point");
    // The object moves along x, so the two vertices across its path must share their x and differ
    // in y.
    EXPECT_NEAR(a.position.x, b.position.x, 1e-5) << at << " lies across the path";
    EXPECT_NEAR(Vec2::distance(a.position, b.position), expected[k].width, 1e-5) << at;
    expectColorNear(a.color, expected[k].color, at);
    expectColorNear(b.color, expected[k].color, at);
  }
}

TEST_F(TrailTest, ADisabledTrailStopsRecordingAndStartsAfreshWhenEnabled) {
  moveAndFrame(0, 0);
  moveAndFrame(1, 0);
  trail.setEnabled(false);
  moveAndFrame(2, 0);
  moveAndFrame(3, 0);
  // Switching the trail off stops new points but leaves the recorded ones where they are; they go
  // when it is switched on again.
  EXPECT_EQ(recordedX(), (std::vector<float>{0, 1}));

  trail.setEnabled(true);
  moveAndFrame(7, 0);
  EXPECT_EQ(recordedX(), (std::vector<float>{7})) << "no strip across the jump made while it was off";
}

// ================================================================ ParticleSystem

class ParticleTest : public ::testing::Test {
protected:
  Registered registered;
  World world;
  GameObject& object = world.createObject("fx");
  // Added while the object is inactive, the way templates hold it, so the
  // test sets the fields before the system plays on enable.
  ParticleSystem& system = addInactive(object);

  // Static, because it runs as the initialiser of a member and because the seed test uses it for
  // other objects. The rate of 0 and the lifetime of 100 s are neutral settings: nothing comes out
  // unless a test asks for it, and nothing dies during a test that does not shorten the lifetime.
  static ParticleSystem& addInactive(GameObject& o) {
    o.setActive(false);
    ParticleSystem& s = o.addComponent<ParticleSystem>();
    s.rate = 0;
    s.lifetimeMin = s.lifetimeMax = 100;
    return s;
  }
  void activate() { object.setActive(true); }
  void frames(int count, double dt = 0.1) { world.runFrames(count, dt); }
  // Looks the object up by name, since the reference above must not be used once the world has
  // destroyed the object.
  bool objectExists() const { return world.find("fx") != nullptr; }
};

struct EmissionCase {
  const char* name;
  float rate;
  std::vector<ParticleBurst> bursts;
  float duration;
  bool looping;
  int maxParticles;
  double dt;
  int frames;
  int expected;
};

void PrintTo(const EmissionCase& c, std::ostream* out) { *out << c.name; }

class ParticleEmission : public ParticleTest, public ::testing::WithParamInterface<EmissionCase> {};

// Particles outlive these runs, so the live count equals the number emitted, up to maxParticles.
TEST_P(ParticleEmission, EmitsByRateAndBursts) {
  const EmissionCase& c = GetParam();
  system.rate = c.rate;
  system.bursts = c.bursts;
  system.duration = c.duration;
  system.looping = c.looping;
  system.maxParticles = c.maxParticles;
  activate();
  frames(c.frames, c.dt);
  EXPECT_EQ(system.particleCount(), c.expected);
}

// A rate of 25 at 60 frames a second is 0.417 particles a frame, so the remainder has to be
// carried over to reach 25 in a second. A duration of 0.25 s at 10 a second allows 2.5 particles,
// which gives 2. The loop of 0.5 s starts at 0 and at 0.5 within 0.9 s and so fires its burst of 4
// twice.
const EmissionCase emissionCases[] = {
    {"TenPerSecondInTenthSecondFrames", 10, {}, 1, false, 200, 0.1, 5, 5},
    {"FractionsCarryOverBetweenFrames", 25, {}, 2, false, 200, 1.0 / 60, 60, 25},
    // Sums of 1/60 and 0.1 fall just short of whole numbers.
    {"TenPerSecondAtSixtyHertz", 10, {}, 2, false, 200, 1.0 / 60, 60, 10},
    {"OnePerSecondInTenthSecondFrames", 1, {}, 2, false, 200, 0.1, 10, 1},
    {"BurstAtTheStart", 0, {{0, 5}, {0.5f, 3}}, 1, false, 200, 0.1, 1, 5},
    {"BurstNotBeforeItsTime", 0, {{0, 5}, {0.5f, 3}}, 1, false, 200, 0.1, 4, 5},
    {"BurstOnceItsTimeIsReached", 0, {{0, 5}, {0.5f, 3}}, 1, false, 200, 0.1, 5, 8},
    {"BurstFiresOnce", 0, {{0, 5}, {0.5f, 3}}, 1, false, 200, 0.1, 15, 8},
    {"RateStopsAtTheDuration", 10, {}, 1, false, 200, 0.1, 20, 10},
    {"RateStopsPartWayThroughAFrame", 10, {}, 0.25f, false, 200, 0.1, 5, 2},
    {"BurstAfterTheDurationNeverFires", 0, {{1.5f, 4}}, 1, false, 200, 0.1, 30, 0},
    {"LoopingKeepsEmitting", 10, {}, 1, true, 200, 0.1, 20, 20},
    {"LoopingRepeatsItsBursts", 0, {{0, 4}}, 0.5f, true, 200, 0.1, 9, 8},
    {"RateIsCapped", 1000, {}, 1, false, 50, 0.1, 3, 50},
    {"BurstIsCapped", 0, {{0, 500}}, 1, false, 200, 0.1, 1, 200},
};

INSTANTIATE_TEST_SUITE_P(Particle, ParticleEmission, ::testing::ValuesIn(emissionCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct LifetimeCase {
  const char* name;
  bool useRealTime;
  float timeScale;
  int frames;
  int alive;
  float age;  // of the survivors
};

void PrintTo(const LifetimeCase& c, std::ostream* out) { *out << c.name; }

class ParticleLifetime : public ParticleTest, public ::testing::WithParamInterface<LifetimeCase> {};

// The burst comes out in the first frame at age 0, so after n frames the age is n - 1 steps: five
// real frames give 0.4, still under 0.45, and a sixth gives 0.5 and ends it. At a time scale of
// 0.25 six frames give 5 * 0.025 = 0.125, and it takes 21 to reach 0.5.
TEST_P(ParticleLifetime, AgesOnTheChosenClock) {
  const LifetimeCase& c = GetParam();
  system.useRealTime = c.useRealTime;
  system.bursts = {{0, 10}};
  system.lifetimeMin = system.lifetimeMax = 0.45f;
  // At speed 1 from the origin, distance travelled equals age, so one expected number checks both.
  system.speedMin = system.speedMax = 1;
  world.time().setTimeScale(c.timeScale);
  activate();
  frames(c.frames);  // emitted in the first, 0.1 s real each
  ASSERT_EQ(system.particleCount(), c.alive);
  for (const engine::Particle& p : system.particles()) {
    EXPECT_NEAR(p.age, c.age, 1e-5);
    EXPECT_NEAR(p.position.length(), c.age, 1e-4) << "moves on the same clock as it ages";
  }
}

// In the last case the burst still comes out although scaled time stands still, and the ten
// particles stay at age 0. The age in cases without survivors is not used.
const LifetimeCase lifetimeCases[] = {
    {"RealTimeRunsThroughSlowMotion", true, 0.25f, 5, 10, 0.4f},
    {"RealTimeLifetimeEndsInSlowMotion", true, 0.25f, 6, 0, 0},
    {"RealTimeLifetimeEndsWhilePaused", true, 0, 6, 0, 0},
    {"ScaledTimeStretchesInSlowMotion", false, 0.25f, 6, 10, 0.125f},
    {"ScaledTimeLifetimeEndsLater", false, 0.25f, 21, 0, 0},
    {"ScaledTimeFreezesWhilePaused", false, 0, 30, 10, 0},
};

INSTANTIATE_TEST_SUITE_P(Particle, ParticleLifetime, ::testing::ValuesIn(lifetimeCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ParticleTest, GravityPullsDownInTheWorldWhateverTheObjectsTurn) {
  object.transform().setRotation(-90);  // up is now +x
  system.spread = 0;
  system.speedMin = system.speedMax = 2;
  system.gravity = 10;
  system.bursts = {{0, 1}};
  world.time().setTimeScale(0.25f);  // real time runs on regardless
  activate();
  frames(5);  // age 0.4
  ASSERT_EQ(system.particleCount(), 1);
  const engine::Particle& p = system.particles()[0];
  // Up points along +x, so the speed of 2 stays in x. Gravity adds -10 * 0.4 = -4 in world y; if
  // it turned with the object it would change x instead.
  expectNear(p.velocity, {2, -4}, "velocity");
  EXPECT_NEAR(p.position.x, 0.8f, 1e-4);
  // A loose bound on purpose of the method: the fall over four steps of 0.1 s is 1.0 if velocity
  // is updated before position and 0.6 if after, and both pass.
  EXPECT_LT(p.position.y, -0.5f);
}

TEST_F(ParticleTest, EmitsWithinTheConeAroundUpAndTheCircle) {
  object.transform().setPosition({1, 2, 0});
  object.transform().setRotation(30);
  // The spread is the full opening of the cone, so directions may lie up to 30 degrees to either
  // side of up.
  system.spread = 60;
  system.radius = 0.3f;
  system.bursts = {{0, 300}};
  system.maxParticles = 300;
  // A fixed seed makes the random extremes repeatable, so the checks on the lowest and highest
  // angle cannot fail by chance from run to run.
  system.seed = 11;
  activate();
  // A single frame leaves the particles at age 0, still where they were emitted, so their distance
  // from the object can be held against the radius.
  frames(1);
  ASSERT_EQ(system.particleCount(), 300);
  const Vec2 up = object.transform().up();
  float lowest = 180, highest = -180;
  for (const engine::Particle& p : system.particles()) {
    // Cross over dot gives the signed angle from up to the velocity, so both halves of the cone
    // can be told apart and the object's own turn of 30 degrees drops out.
    const float angle = std::atan2(cross(up, p.velocity), Vec2::dot(up, p.velocity)) * engine::RadToDeg;
    lowest = std::min(lowest, angle);
    highest = std::max(highest, angle);
    EXPECT_GE(p.velocity.length(), 1 - 1e-4f);
    EXPECT_LE(p.velocity.length(), 2 + 1e-4f);
    EXPECT_LE(Vec2::distance(p.position, {1, 2}), 0.3f + 1e-4f);
    EXPECT_GE(p.size, 0.1f);
    EXPECT_LE(p.size, 0.2f);
  }
  EXPECT_GE(lowest, -30.01f);
  EXPECT_LE(highest, 30.01f);
  EXPECT_LT(lowest, -25) << "the whole cone is used";
  EXPECT_GT(highest, 25);
}

TEST_F(ParticleTest, ColourAndSizeAtHalfLife) {
  system.bursts = {{0, 1}};
  system.lifetimeMin = system.lifetimeMax = 1;
  system.sizeMin = system.sizeMax = 0.2f;
  system.endSizeMultiplier = 3;
  system.startColor = {1, 0, 0, 1};
  system.endColor = {0, 0, 1, 0};
  activate();
  // Halfway through a life of 1 s. The size runs from 0.2 to 0.2 * 3 = 0.6, so it is now 0.4, and
  // the colour is the mean of red and clear blue.
  frames(6);  // age 0.5
  ASSERT_EQ(system.particleCount(), 1);
  const engine::Particle& p = system.particles()[0];
  ASSERT_NEAR(p.age, 0.5f, 1e-5);
  EXPECT_NEAR(p.size, 0.4f, 1e-5);
  expectColorNear(p.color, {0.5f, 0, 0.5f, 0.5f}, "colour");

  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  system.buildGeometry(vertices, indices);
  EXPECT_EQ(indices.size(), 36u) << "a dot of 12 triangles";
  for (int i : indices) {
    const DrawVertex& v = vertices[i];
    expectColorNear(v.color, p.color, "drawn in its colour now");
    // The size is a diameter: a size of 0.4 puts the rim 0.2 from the centre.
    const float d = Vec2::distance(v.position, p.position);
    EXPECT_TRUE(d < 1e-5f || std::abs(d - 0.2f) < 1e-5f) << "centre or rim at half its size now";
  }
}

TEST_F(ParticleTest, APictureKeepsItsShapeAtTheParticlesSize) {
  engine::Picture wide;
  wide.size = {2, 1};
  system.picture = &wide;
  system.bursts = {{0, 1}};
  system.sizeMin = system.sizeMax = 0.4f;
  system.speedMin = system.speedMax = 0;
  object.transform().setPosition({3, 1, 0});
  activate();
  frames(1);
  ASSERT_EQ(system.particleCount(), 1);
  // The size goes to the longer side and the other follows from the shape: a 2 by 1 picture at 0.4
  // is 0.4 wide and 0.2 high. Around (3, 1) that puts the corners at 3 ± 0.2 and 1 ± 0.1. Corners
  // 0 and 2 are opposite, so they fix the whole rectangle.
  const auto corners = system.pictureCorners(system.particles()[0]);
  expectNear(corners[0], {2.8f, 0.9f}, "bottom-left");
  expectNear(corners[2], {3.2f, 1.1f}, "top-right");
}

struct SpaceCase {
  const char* name;
  bool worldSpace;
  Vec2 position;
  Vec2 velocity;
};

void PrintTo(const SpaceCase& c, std::ostream* out) { *out << c.name; }

class ParticleSpace : public ParticleTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(ParticleSpace, ParticlesStayOrGoWithTheObject) {
  const SpaceCase& c = GetParam();
  system.worldSpace = c.worldSpace;
  system.spread = 0;
  system.speedMin = system.speedMax = 1;
  system.bursts = {{0, 1}};
  activate();
  frames(2);  // emitted at the origin going up, now at (0, 0.1)
  // The object is moved and turned between frames, with a particle in flight. Positions and
  // velocities are read in world space in both cases: the free particle goes on from (0, 0.1) to
  // (0, 0.2), the attached one is carried along.
  object.transform().setPosition({3, 1, 0});
  object.transform().setRotation(90);
  frames(1);
  ASSERT_EQ(system.particleCount(), 1);
  expectNear(system.particles()[0].position, c.position, "position");
  expectNear(system.particles()[0].velocity, c.velocity, "velocity");
}

const SpaceCase spaceCases[] = {
    {"WorldSpaceStaysWhereEmitted", true, {0, 0.2f}, {0, 1}},
    // Carried round the turn to (2.9, 1) heading -x, then one more step.
    {"LocalSpaceMovesAndTurnsWithTheObject", false, {2.8f, 1}, {-1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Particle, ParticleSpace, ::testing::ValuesIn(spaceCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ParticleTest, StopEndsEmissionAndTheLiveOnesFinish) {
  system.rate = 10;
  system.lifetimeMin = system.lifetimeMax = 0.25f;
  activate();
  EXPECT_TRUE(system.isPlaying()) << "plays on enable";
  // One particle comes out per frame, so the ages are now 0.2, 0.1 and 0. One more frame makes the
  // first 0.3, past its life of 0.25, and two more finish the others.
  frames(3);
  ASSERT_EQ(system.particleCount(), 3);
  system.stop();
  EXPECT_FALSE(system.isPlaying());
  frames(1);
  EXPECT_EQ(system.particleCount(), 2) << "the oldest died, none came";
  frames(2);
  EXPECT_EQ(system.particleCount(), 0);
  // Playing again after a stop resumes emission, here one particle for a frame of 0.1 s at 10 a
  // second.
  system.play();
  frames(1);
  EXPECT_EQ(system.particleCount(), 1);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  auto configure = [](ParticleSystem& s, int seed) {
    s.seed = seed;
    s.rate = 20;
    s.radius = 0.5f;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 2;
  };
  configure(system, 7);
  GameObject& twin = world.createObject("twin");
  GameObject& other = world.createObject("other");
  configure(addInactive(twin), 7);
  configure(addInactive(other), 8);
  // The three are switched on before the first frame, so they see the same time steps and,
  // standing at the same place, may differ by their seed alone.
  activate();
  twin.setActive(true);
  other.setActive(true);
  frames(5);

  // Compares without a tolerance, since the same seed and the same steps must give the same
  // numbers bit for bit. The counts are compared first so that the loop indexes both lists within
  // their range.
  auto same = [](const ParticleSystem& a, const ParticleSystem& b) {
    if (a.particleCount() != b.particleCount()) return false;
    for (int i = 0; i < a.particleCount(); ++i) {
      const engine::Particle &p = a.particles()[i], &q = b.particles()[i];
      if (p.position != q.position || p.velocity != q.velocity || p.size != q.size || p.lifetime != q.lifetime) {
        return false;
      }
    }
    return true;
  };
  // 20 a second over 0.5 s. Without this check two empty systems would count as the same.
  ASSERT_EQ(system.particleCount(), 10);
  EXPECT_TRUE(same(system, *twin.getComponent<ParticleSystem>()));
  EXPECT_FALSE(same(system, *other.getComponent<ParticleSystem>()));
}

struct DoneCase {
  const char* name;
  bool destroyWhenDone;
  bool looping;
  float duration;
  float lifetime;
  int stopAfterFrame;  // 0: never stopped
  int goneAfterFrame;  // 0: still there after 30 frames
};

void PrintTo(const DoneCase& c, std::ostream* out) { *out << c.name; }

class ParticleDone : public ParticleTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(ParticleDone, DestroysItsObjectOnceFinishedAndEmpty) {
  const DoneCase& c = GetParam();
  system.destroyWhenDone = c.destroyWhenDone;
  system.looping = c.looping;
  system.duration = c.duration;
  system.lifetimeMin = system.lifetimeMax = c.lifetime;
  system.bursts = {{0, 3}};
  activate();
  for (int frame = 1; frame <= 30; ++frame) {
    world.frame(0.1);
    // The object must be there up to the frame before goneAfterFrame and missing from that frame
    // on, so dying too early fails as well as dying too late.
    const bool shouldExist = c.goneAfterFrame == 0 || frame < c.goneAfterFrame;
    ASSERT_EQ(objectExists(), shouldExist) << "after frame " << frame;
    // Leaves before the stop below, because the system is destroyed together with its object and
    // must not be called any more.
    if (!shouldExist) break;
    if (frame == c.stopAfterFrame) system.stop();
  }
}

const DoneCase doneCases[] = {
    // Emission ends at 0.2 s; the particles, born in the first frame, die at 0.5 s.
    {"AfterTheLastParticleDies", true, false, 0.2f, 0.45f, 0, 6},
    // The particles die at 0.2 s; the duration runs to 0.95 s.
    {"NotBeforeTheDurationHasPlayed", true, false, 0.95f, 0.15f, 0, 10},
    {"LoopingPlaysOn", true, true, 0.2f, 0.15f, 0, 0},
    // The second cycle's burst, in frame 2, dies in frame 7.
    {"StoppedLoopEndsWithItsParticles", true, true, 0.2f, 0.45f, 3, 7},
    {"KeptWhenNotAsked", false, false, 0.2f, 0.15f, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Particle, ParticleDone, ::testing::ValuesIn(doneCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(ParticleTemplate, ACopyPlaysWhereItIsPlacedAndRemovesItself) {
  Registered registered;
  World world;
  // Held outside the world, so frames do not reach it and world.find sees nothing but the copy,
  // though both have the same name.
  auto prototype = std::make_unique<GameObject>("spark");
  auto& s = prototype->addComponent<ParticleSystem>();
  s.rate = 0;
  s.bursts = {{0, 5}};
  s.duration = 0.1f;
  s.lifetimeMin = s.lifetimeMax = 0.15f;
  s.speedMin = s.speedMax = 0;
  s.destroyWhenDone = true;

  world.instantiate(*prototype, {4, 2, 0}, 0);
  // The particles are at age 0 after this frame, when the duration of 0.1 s has been played. Two
  // more frames bring them to 0.2, past their life of 0.15, and the copy goes with them.
  world.frame(0.1);
  GameObject* copy = world.find("spark");
  ASSERT_NE(copy, nullptr) << "its particles are still alive";
  const auto* copied = copy->getComponent<ParticleSystem>();
  ASSERT_EQ(copied->particleCount(), 5);
  expectNear(copied->particles()[0].position, {4, 2}, "emitted where the copy is");
  world.runFrames(2, 0.1);
  EXPECT_EQ(world.find("spark"), nullptr);
  EXPECT_EQ(s.particleCount(), 0) << "the template itself never plays";
}

// ================================================================ TextureScroller

struct ScrollCase {
  const char* name;
  Vec2 speed;
  Vec2 start;
  float timeScale;
  Vec2 expected;  // after ten frames of 0.1 s
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class TextureScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(TextureScroll, MovesTheSpritesPictureAndWraps) {
  const ScrollCase& c = GetParam();
  Registered registered;
  World world;
  GameObject& sky = world.createObject("sky");
  auto& sprite = sky.addComponent<engine::Sprite>();
  sprite.textureOffset = c.start;
  sky.addComponent<engine::TextureScroller>().speed = c.speed;
  world.time().setTimeScale(c.timeScale);
  // Ten frames add up to 1 s of real time, so at a time scale of 1 the total shift equals the
  // speed. The range is checked after each frame, since wrapping must keep the offset in 0 to 1
  // all along and not just at the end.
  for (int i = 0; i < 10; ++i) {
    world.frame(0.1);
    for (float o : {sprite.textureOffset.x, sprite.textureOffset.y}) {
      ASSERT_GE(o, 0) << "frame " << i;
      ASSERT_LT(o, 1) << "frame " << i;
    }
  }
  expectNear(sprite.textureOffset, c.expected, "offset", 1e-4f);
}

// The expected offset is the start plus the shift, less its whole part rounded down: 0.9 + 0.5 =
// 1.4 gives 0.4, and 0.25 - 1.5 = -1.25 gives 0.75. An axis expected at 0 has no speed here,
// because a moving one could come out just below 1 through rounding and fail the comparison.
const ScrollCase scrollCases[] = {
    {"Forwards", {0.05f, 0.02f}, {0, 0}, 1, {0.05f, 0.02f}},
    {"WrapsPastOne", {0.5f, 0}, {0.9f, 0}, 1, {0.4f, 0}},
    {"WrapsBelowZero", {-0.5f, -1.5f}, {0.1f, 0.25f}, 1, {0.6f, 0.75f}},
    {"ManyTurnsInOneRun", {3.3f, 0}, {0, 0}, 1, {0.3f, 0}},
    {"FollowsTheTimeScale", {1, 0}, {0, 0}, 0.25f, {0.25f, 0}},
    {"StandsStillWhilePaused", {1, 1}, {0.3f, 0.6f}, 0, {0.3f, 0.6f}},
};

INSTANTIATE_TEST_SUITE_P(TextureScroll, TextureScroll, ::testing::ValuesIn(scrollCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(TextureScroll, WithoutASpriteDoesNothing) {
  Registered registered;
  World world;
  world.createObject("bare").addComponent<engine::TextureScroller>().speed = {1, 1};
  world.runFrames(3, 0.1);  // must not touch a sprite that is not there
  SUCCEED();
}

}  // namespace
