// Tweens: eases, delays, the two clocks, loops, move-from, cancelling and
// targets destroyed mid-flight.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenClock;
using engine::TweenOptions;
using engine::Tweens;
using engine::Vec2;
using engine::World;

namespace {

// A quarter is exact in binary, so frames of this length add up without rounding and four of them
// make exactly one second.
constexpr double Quarter = 0.25;

Vec2 localXY(engine::GameObject& o) { return o.transform().localPosition().xy(); }

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndBendsTheWayItsNameSays) {
  const auto& names = engine::EnumNames<Ease>::names;
  for (size_t i = 0; i < names.size(); ++i) {
    // The index is cast straight to the enum, so this relies on the names standing in the order of
    // the enum's values, counted from zero.
    const auto e = static_cast<Ease>(i);
    const std::string name(names[i]);
    SCOPED_TRACE(name);
    // Both ends must be exact, since tests below compare finished tweens with their end values
    // without a tolerance.
    EXPECT_EQ(engine::ease(e, 0), 0.0f);
    EXPECT_EQ(engine::ease(e, 1), 1.0f);
    const float middle = engine::ease(e, 0.5f);
    // The easeInOut names have to be caught first, because they start with "easeIn" too. Whatever
    // matches neither prefix is taken to ease out, so an ease with a differently built name would
    // land in the last branch.
    if (name.starts_with("easeInOut") || name == "linear") {
      EXPECT_NEAR(middle, 0.5f, 1e-5f);
    } else if (name.starts_with("easeIn")) {
      EXPECT_LT(middle, 0.5f);
    } else {
      EXPECT_GT(middle, 0.5f);
    }
  }
  // Worked by hand: 0.5² = 0.25 for the quadratic, and 1 - 0.5³ = 0.875 for the cubic run
  // backwards.
  EXPECT_FLOAT_EQ(engine::ease(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::ease(Ease::OutCubic, 0.5f), 0.875f);
}

TEST(Tween, WaitsItsDelayThenMovesOverItsDurationAndEndsExactly) {
  World world;
  auto& o = world.createObject("box");
  o.transform().setLocalPosition({1, 2, 7});
  const auto id = Tweens::of(world).moveLocal(o, {11, -3}, {.duration = 1, .delay = 0.5f});
  // Two frames of 0.25 use up the delay of 0.5 with x still at 1. Then 10 units over four frames
  // add 2.5 each: 3.5, 6, 8.5 and 11.
  const float expectedX[] = {1, 1, 3.5f, 6, 8.5f, 11};
  for (float x : expectedX) {
    world.frame(0.25);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, x);
  }
  EXPECT_EQ(o.transform().localPosition(), (engine::Vec3{11, -3, 7}));  // depth kept
  // The tween counts as finished in the same frame that puts it on its end value.
  EXPECT_FALSE(Tweens::of(world).isRunning(id));
}

TEST(Tween, StartsFromWhereTheTargetIsWhenItsDelayEnds) {
  World world;
  auto& o = world.createObject("box");
  Tweens::of(world).moveLocal(o, {10, 0}, {.duration = 1, .delay = 0.5f});
  world.frame(0.25);
  // Moves the box during the delay. The tween must start from here: -10 + 20 × 0.25 = -5. Had it
  // kept the position from the time of the request, x would be 2.5.
  o.transform().setLocalPosition({-10, 0, 0});
  world.runFrames(2, 0.25);  // the delay ends, then a quarter pass
  EXPECT_FLOAT_EQ(localXY(o).x, -5);
}

struct ClockCase {
  const char* name;
  TweenClock clock;
  float timeScale;
  // Where x stands after two frames of 0.25 on a ten-unit, one-second move. The scaled clock gives
  // 10 × 0.5 × timeScale, so 5, 2.5 or 0; the real clock gives 5 even at time scale 0.
  float expectedX;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class TweenClocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TweenClocks, FollowTheirClock) {
  const ClockCase& c = GetParam();
  World world;
  auto& o = world.createObject("box");
  world.time().setTimeScale(c.timeScale);
  Tweens::of(world).moveLocal(o, {10, 0}, {.duration = 1, .clock = c.clock});
  world.runFrames(2, 0.25);
  EXPECT_FLOAT_EQ(localXY(o).x, c.expectedX);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenClocks,
                         ::testing::Values(ClockCase{"ScaledAtFullSpeed", TweenClock::Scaled, 1, 5},
                                           ClockCase{"ScaledHeldAtTimeScaleZero", TweenClock::Scaled, 0, 0},
                                           ClockCase{"ScaledAtHalfSpeed", TweenClock::Scaled, 0.5f, 2.5f},
                                           ClockCase{"RealRunsAtTimeScaleZero", TweenClock::Real, 0, 5}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Tween, ScaledTimeTakesTheFrameClampRealTimeDoesNot) {
  World world;
  auto& scaled = world.createObject("scaled");
  auto& real = world.createObject("real");
  // Ten units in ten seconds is one unit a second, so x reads directly as the seconds the tween
  // was given. Of the two-second stall the scaled clock passes on a third of a second, the real
  // clock all of it.
  Tweens::of(world).moveLocal(scaled, {10, 0}, {.duration = 10});
  Tweens::of(world).moveLocal(real, {10, 0}, {.duration = 10, .clock = TweenClock::Real});
  world.frame(2);  // a stall
  EXPECT_NEAR(localXY(scaled).x, 1.0f / 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(localXY(real).x, 2);
}

struct LoopCase {
  const char* name;
  LoopType loop;
  int frames;  // of a quarter pass each
  float expectedX;
  bool running;
};

void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }

// A pass is 8 units in four frames, 2 units a frame. After five frames None rests at 8, Loop is
// one frame into its second pass at 2, and PingPong is one frame into its way back at 6. After
// nine frames PingPong is going out again, at 2.
class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, RepeatOrTurnBack) {
  const LoopCase& c = GetParam();
  World world;
  auto& o = world.createObject("box");
  const auto id = Tweens::of(world).moveLocal(o, {8, 0}, {.duration = 1, .loop = c.loop});
  world.runFrames(c.frames, 0.25);
  EXPECT_FLOAT_EQ(localXY(o).x, c.expectedX);
  EXPECT_EQ(Tweens::of(world).isRunning(id), c.running);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops,
                         ::testing::Values(LoopCase{"NoneEndsAtTheEnd", LoopType::None, 5, 8, false},
                                           LoopCase{"LoopStartsAgain", LoopType::Loop, 5, 2, true},
                                           LoopCase{"PingPongComesBack", LoopType::PingPong, 5, 6, true},
                                           LoopCase{"PingPongGoesOutAgain", LoopType::PingPong, 9, 2, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Tween, MoveFromJumpsToThePointAndComesBack) {
  World world;
  auto& o = world.createObject("box");
  o.transform().setLocalPosition({3, 4, 0});
  // With `from` set, the given point is the start and the present position the end. The jump
  // happens in the call itself: the next check runs before any frame.
  Tweens::of(world).moveLocal(o, {0, -6}, {.duration = 1, .from = true});
  EXPECT_EQ(localXY(o), (Vec2{0, -6}));
  world.runFrames(4, 0.25);
  EXPECT_EQ(localXY(o), (Vec2{3, 4}));
}

TEST(Tween, MovesInTheWorldUnderAMovedParentAndScalesKeepingDepth) {
  World world;
  auto& parent = world.createObject("parent");
  parent.transform().setLocalPosition({100, 0, 0});
  auto& child = world.createObject("child", &parent);
  child.transform().setLocalScale({1, 1, 5});
  // The target is in world units: under a parent at 100 with no turn or scale, world x 104 is
  // local x 4.
  Tweens::of(world).moveWorld(child, {104, 2}, {.duration = 1});
  // Runs beside the move on the same object, as neither replaces the other. The target has two
  // components, and the depth scale of 5 has to survive.
  Tweens::of(world).scale(child, {3, 0.5f}, {.duration = 1, .ease = Ease::OutQuad});
  world.runFrames(4, 0.25);
  EXPECT_EQ(localXY(child), (Vec2{4, 2}));
  EXPECT_EQ(child.transform().localScale(), (engine::Vec3{3, 0.5f, 5}));
}

TEST(Tween, MovesAnAnchoredPositionAndFadesThroughItsSetter) {
  // Comes before the first addComponent. The tests that use bare objects do without it.
  engine::registerEngineTypes();
  World world;
  auto& o = world.createObject("panel");
  auto& rect = o.addComponent<engine::RectTransform>();
  // Starts outside the range of the fade, so a setter that was never called could not pass for a
  // result.
  float alpha = -1;
  Tweens::of(world).moveAnchored(rect, {0, 450}, {.duration = 1});
  // A fade changes no property itself; it hands the value to the callback. The rect it is given
  // ties the tween to a target, so that it can be cancelled or dropped with it.
  Tweens::of(world).fade(rect, 1, 0, [&](float a) { alpha = a; }, {.duration = 1});
  world.runFrames(2, 0.25);
  // Halfway: 450 × 0.5 = 225, and the alpha has gone from 1 to 0.5.
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 225}));
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  world.runFrames(2, 0.25);
  EXPECT_EQ(alpha, 0.0f);
}

TEST(Tween, ACancelledTweenLeavesItsTargetWhereItWas) {
  World world;
  auto& a = world.createObject("a");
  auto& b = world.createObject("b");
  const auto id = Tweens::of(world).moveLocal(a, {10, 0}, {.duration = 1});
  Tweens::of(world).moveLocal(b, {10, 0}, {.duration = 1});
  // A second tween on b, so that cancelAll has more than one to end, while cancel(id) ends the
  // single one on a.
  Tweens::of(world).scale(b, {2, 2}, {.duration = 1});
  world.runFrames(2, 0.25);
  Tweens::of(world).cancel(id);
  Tweens::of(world).cancelAll(b);
  // Two more frames would have brought the moves to 10 and the scale to 2. The values below are
  // still those of the halfway point, so cancelling neither finishes a tween nor takes it back.
  world.runFrames(2, 0.25);
  EXPECT_FLOAT_EQ(localXY(a).x, 5);
  EXPECT_FLOAT_EQ(localXY(b).x, 5);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.5f);
  EXPECT_FALSE(Tweens::of(world).isRunning(id));
}

// Asks for its tween from start(), which runs inside the world's first frame and not at
// addComponent. That puts the request in the middle of a frame.
class TweenStarter : public engine::Component {
protected:
  void start() override { Tweens::of(world()).moveLocal(gameObject(), {10, 0}, {.duration = 1}); }
};

TEST(Tween, OneAskedDuringAFrameCountsFromTheNextFrame) {
  engine::typeRegistry().component<TweenStarter>("TweenStarter");
  World world;
  auto& o = world.createObject("box");
  o.addComponent<TweenStarter>();
  world.frame(0.25);  // the tween is asked here
  // The frame in which the tween was asked adds nothing to it. The next one adds a full quarter,
  // 10 × 0.25 = 2.5.
  EXPECT_FLOAT_EQ(localXY(o).x, 0);
  world.frame(0.25);
  EXPECT_FLOAT_EQ(localXY(o).x, 2.5f);
}

// A click handled by the interface's system can ask for the world's first tween.
struct FirstTweenInASystem : engine::FrameSystem {
  engine::GameObject* target = nullptr;
  void beginFrame(World& world) override {
    // std::exchange clears the target as it is read, so the request is made in one frame and later
    // frames do not start the move again.
    if (target) Tweens::of(world).moveLocal(*std::exchange(target, nullptr), {10, 0}, {.duration = 1});
  }
};

TEST(Tween, TheFirstTweenMayBeAskedForFromAnotherSystemsTurn) {
  World world;
  FirstTweenInASystem system;
  engine::FrameSystem next;  // walked after the one that asks
  world.addSystem(system);
  world.addSystem(next);
  auto& o = world.createObject("box");
  system.target = &o;
  // Nothing has called Tweens::of for this world yet, so the first call comes while the world is
  // walking its systems, with `next` still waiting for its turn.
  world.frame(Quarter);
  EXPECT_FLOAT_EQ(localXY(o).x, 0);
  world.frame(Quarter);
  EXPECT_FLOAT_EQ(localXY(o).x, 2.5f);
  // The world keeps hold of the systems themselves, as setting `target` after addSystem shows.
  // They are declared after the world and so destroyed before it, and must be taken out while they
  // still exist.
  world.removeSystem(system);
  world.removeSystem(next);
}

TEST(Tween, ATweenOfADestroyedTargetIsDroppedUntouched) {
  engine::registerEngineTypes();
  World world;
  auto& gone = world.createObject("gone");
  auto& faded = world.createObject("faded");
  auto& kept = world.createObject("kept");
  auto& rect = kept.addComponent<engine::RectTransform>();
  auto& fadedRect = faded.addComponent<engine::RectTransform>();
  // fadesOfGone counts the fade whose whole object is destroyed, fadesOfRect the one that loses
  // just its component.
  int fadesOfGone = 0, fadesOfRect = 0;
  auto& tweens = Tweens::of(world);
  const auto move = tweens.moveLocal(gone, {10, 0}, {.duration = 1});
  tweens.fade(fadedRect, 0, 1, [&](float) { ++fadesOfGone; }, {.duration = 1});
  const auto fade = tweens.fade(rect, 0, 1, [&](float) { ++fadesOfRect; }, {.duration = 1});
  world.frame(0.25);
  world.destroy(gone);    // dropped from the request on, though the object lives to the frame's end
  world.destroy(faded);
  world.destroy(rect);    // a component alone: dropped once it is gone
  world.frame(0.25);
  // Whether the rect's setter still runs in the frame that removes it is left open. The count is
  // taken after that frame, and what matters is that it no longer grows.
  const int rectFadesWhileDestroying = fadesOfRect;
  world.frame(0.25);
  // The single call is from the frame before destroy; the frame in which the object was still
  // waiting to be removed added none.
  EXPECT_EQ(fadesOfGone, 1);
  EXPECT_EQ(fadesOfRect, rectFadesWhileDestroying);
  EXPECT_FALSE(tweens.isRunning(move));
  EXPECT_FALSE(tweens.isRunning(fade));
}

}  // namespace
