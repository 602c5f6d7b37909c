// Decorative behaviours: move and scale helpers, the shake, self-destroying
// objects, animator switches and the endless motions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/draw/camera.h"
#include "engine/draw/sprite.h"
#include "engine/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/extras/animation_switches.h"
#include "game/extras/endless_motions.h"
#include "game/extras/jail_animate.h"
#include "game/extras/self_destroyers.h"
#include "game/extras/shaking_effect.h"
#include "game/extras/tween_move_helper.h"
#include "game/extras/tween_scale_helper.h"
#include "game/register_types.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Drives small visual behaviours in an empty world by stepping frames of known length, then
// compares position, scale, rotation or enabled state with values worked out by hand. Many
// behaviours start as soon as their object is shown, so components with settings are added while
// the object is hidden and begin once it is shown again. Most checks stand just before and just
// after the moment something should happen. A quarter second is exact in binary, so four such
// frames make exactly one second and many results can be compared without a tolerance.
constexpr double Quarter = 0.25;

class Decorations : public ::testing::Test {
protected:
  // Runs before each test, so both registrations have to stand being repeated within one process.
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
  }

  // A component set up before its object shows, as a scene would author it.
  template <class T>
  T& authored(GameObject& object, const std::function<void(T&)>& setUp) {
    // Hiding the object first keeps the new component from starting with default fields; it starts
    // at setActive(true), when setUp has filled them in. The object ends up active whatever it was
    // before.
    object.setActive(false);
    T& component = object.addComponent<T>();
    setUp(component);
    object.setActive(true);
    return component;
  }

  engine::World world;
};

// ---- move and scale helpers ----

struct MoveCase {
  const char* name;
  bool interfaceElement;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

// Decorations is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MoveHelper : public Decorations, public ::testing::WithParamInterface<MoveCase> {
protected:
  // Where the helper moves: the anchored position of an element, else the local position.
  Vec2 placeOf(GameObject& o) {
    // Reads the same place the helper is expected to move, so one test body serves scene objects
    // and interface elements.
    if (auto* rect = o.getComponent<engine::RectTransform>()) return rect->anchoredPosition;
    return o.transform().localPosition().xy();
  }
};

TEST_P(MoveHelper, AMoveToJumpsToItsStartAndGlidesToTheEndPoint) {
  GameObject& o = world.createObject("title");
  if (GetParam().interfaceElement) o.addComponent<engine::RectTransform>();
  authored<game::TweenMoveHelper>(o, [](auto& h) {
    h.startPos = {0, -5, 0};
    h.EndPoint = {0, 0, 0};
    h.islocal = true;
  });
  EXPECT_EQ(placeOf(o), (Vec2{0, -5}));
  // Half a second covers half the way, from -5 to -2.5, so the glide is even and takes one second.
  world.runFrames(2, Quarter);
  EXPECT_EQ(placeOf(o), (Vec2{0, -2.5f}));
  world.runFrames(2, Quarter);
  EXPECT_EQ(placeOf(o), (Vec2{0, 0}));
}

TEST_P(MoveHelper, AMoveFromStartsAtTheEndPointAndComesBack) {
  GameObject& o = world.createObject("title");
  // Sets the resting place before the helper is added, as that is where a MoveFrom has to return
  // to; the helper's own EndPoint is its starting place.
  if (GetParam().interfaceElement) o.addComponent<engine::RectTransform>().anchoredPosition = {3, 4};
  else o.transform().setLocalPosition({3, 4, 0});
  authored<game::TweenMoveHelper>(o, [](auto& h) {
    h.tweenMode = game::TweenMoveMode::MoveFrom;
    h.EndPoint = {0, 40, 0};
    h.islocal = true;
  });
  EXPECT_EQ(placeOf(o), (Vec2{0, 40}));
  world.runFrames(4, Quarter);
  EXPECT_EQ(placeOf(o), (Vec2{3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Decorations, MoveHelper,
                         ::testing::Values(MoveCase{"SceneObject", false}, MoveCase{"InterfaceElement", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Decorations, AMoveHelperWithPlayOncePlaysOnItsFirstShowingOnly) {
  GameObject& o = world.createObject("banner");
  authored<game::TweenMoveHelper>(o, [](auto& h) {
    h.playOnce = true;
    h.startPos = {0, -5, 0};
    h.islocal = true;
  });
  world.runFrames(4, Quarter);
  EXPECT_EQ(o.transform().localPosition().xy(), (Vec2{0, 0}));
  // Hiding and showing again is the second showing. It puts the object at startPos, but no glide
  // follows, so a full second later it is still at -5.
  o.setActive(false);
  o.setActive(true);
  world.runFrames(4, Quarter);
  EXPECT_EQ(o.transform().localPosition().xy(), (Vec2{0, -5}));  // jumped to its start, stays
}

TEST_F(Decorations, AMoveHelperInTheWorldLeavesTheDepth) {
  GameObject& parent = world.createObject("parent");
  // The parent's offset tells world from local coordinates: the end point's world x of 12 is 12 -
  // 10 = 2 for the child. The depth stays at the start's 3 and ignores the end point's 99.
  parent.transform().setLocalPosition({10, 0, 0});
  GameObject& o = world.createObject("badge", &parent);
  authored<game::TweenMoveHelper>(o, [](auto& h) {
    h.startPos = {0, 0, 3};
    h.EndPoint = {12, 2, 99};
  });
  world.runFrames(4, Quarter);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{2, 2, 3}));
}

TEST_F(Decorations, AScaleHelperGrowsWhenShownAndDropsToATenthWhenHidden) {
  GameObject& o = world.createObject("star");
  authored<game::TweenScaleHelper>(o, [](auto& h) { h.EndPoint = {2, 3, 0}; });
  world.runFrames(2, Quarter);
  // Halfway from 1 to 2 is 1.5 and from 1 to 3 is 2. The end point's z of 0 is not applied, so z
  // stays 1.
  EXPECT_EQ(o.transform().localScale(), (Vec3{1.5f, 2, 1}));
  o.setActive(false);
  EXPECT_EQ(o.transform().localScale(), game::TweenScaleHelper::HiddenScale);
  // A tween still running on the hidden object would change the scale during this second.
  world.runFrames(4, Quarter);
  EXPECT_EQ(o.transform().localScale(), game::TweenScaleHelper::HiddenScale);  // no tween left behind
  o.setActive(true);
  world.runFrames(4, Quarter);
  EXPECT_EQ(o.transform().localScale(), (Vec3{2, 3, 1}));
}

// ---- the shake ----

TEST_F(Decorations, AShakeLastsFourTenthsAndEndsExactlyWhereItBegan) {
  GameObject& o = world.createObject("panel");
  o.transform().setLocalPosition({1, 2, 0});
  auto& shake = o.addComponent<game::ShakingEffect>();  // enabled: shakes at once
  world.frame(0.01);
  // Stops the shake that began on adding and moves the object, so the next shake has to take the
  // new place as its base and not the one it first saw.
  shake.setEnabled(false);
  o.transform().setLocalPosition({5, 6, 0});
  shake.shek();
  EXPECT_FLOAT_EQ(shake.shakeDuration, 0.4f);
  // 0.3 s of 0.4 s have passed, so the shake is still on; the three frames after the checks bring
  // it to 0.6 s, well past the end.
  world.runFrames(3, 0.1);
  EXPECT_TRUE(shake.enabled());
  EXPECT_NE(o.transform().localPosition(), (Vec3{5, 6, 0}));
  const Vec3 offset = o.transform().localPosition() - Vec3{5, 6, 0};
  // Squared lengths spare the square root: the offset must lie within a radius of 0.7, and the
  // small addition allows for rounding.
  EXPECT_LE(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z, 0.7f * 0.7f + 1e-5f);
  world.runFrames(3, 0.1);
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(o.transform().localPosition(), (Vec3{5, 6, 0}));
  EXPECT_EQ(shake.shakeDuration, 0);
}

TEST_F(Decorations, ShakesFollowTheirWorldsOwnGenerator) {
  // Does the same steps in whichever world it is given, so the two results can differ only through
  // the random numbers used.
  auto firstShake = [](engine::World& w) {
    GameObject& o = w.createObject("panel");
    o.addComponent<game::ShakingEffect>();
    w.frame(0.01);
    return o.transform().localPosition();
  };
  engine::World other;
  const Vec3 here = firstShake(world);
  EXPECT_EQ(firstShake(other), here);  // a shared generator would have moved on
}

// ---- self-destroying objects ----

struct LifetimeCase {
  const char* name;
  std::function<void(GameObject&)> add;
  double lifetime;
};

void PrintTo(const LifetimeCase& c, std::ostream* out) { *out << c.name; }

class Lifetimes : public Decorations, public ::testing::WithParamInterface<LifetimeCase> {};

// The lifetime counts from the first showing. With 0.4 s, one frame passes before the object is
// hidden and shown, two more reach 0.3 s with it alive, and the next destroys it; a restarted
// timer would keep it beyond that.
TEST_P(Lifetimes, GoTheirTimeAfterTheFirstShowingEvenWhenShownAgain) {
  const LifetimeCase& c = GetParam();
  GameObject& o = world.createObject("burst");
  c.add(o);
  auto handle = engine::Ref<GameObject>(&o);
  world.frame(0.1);
  o.setActive(false);
  o.setActive(true);
  // Rounds because 0.4 / 0.1 need not come out as exactly 4, and a plain cast could drop a frame.
  const int frames = static_cast<int>(std::lround(c.lifetime / 0.1));
  world.runFrames(frames - 2, 0.1);
  EXPECT_TRUE(handle);
  world.frame(0.1);
  EXPECT_FALSE(handle);
}

INSTANTIATE_TEST_SUITE_P(
    Decorations, Lifetimes,
    ::testing::Values(LifetimeCase{"DestroySelf", [](GameObject& o) { o.addComponent<game::DestroySelf>(); }, 0.4},
                      LifetimeCase{"DestroyStarParticles",
                                   [](GameObject& o) { o.addComponent<game::DestroyStarParticles>(); }, 1.0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- animator switches ----

TEST_F(Decorations, TheUfoStartsItsAnimatorASecondAfterShowing) {
  GameObject& o = world.createObject("ufo");
  auto& animator = o.addComponent<engine::Animator>();
  animator.setEnabled(false);
  o.addComponent<game::OnAnimationUFO>();
  // Three frames reach 0.75 s, still too early; the fourth completes the second.
  world.runFrames(3, Quarter);
  EXPECT_FALSE(animator.enabled());
  world.frame(Quarter);
  EXPECT_TRUE(animator.enabled());
}

TEST_F(Decorations, StopAnimatioStartsItsAnimatorAndStopsItWhenAsked) {
  GameObject& o = world.createObject("sign");
  auto& animator = o.addComponent<engine::Animator>();
  animator.setEnabled(false);
  // The animator is added first, since the switch is expected to turn it on as soon as it is added
  // itself.
  auto& stopper = o.addComponent<game::StopAnimatio>();
  EXPECT_TRUE(animator.enabled());
  world.sendMessage(o, "stopAnima");
  EXPECT_FALSE(animator.enabled());
  // Only the animator stops; the component that took the message stays enabled.
  EXPECT_TRUE(stopper.enabled());
}

TEST_F(Decorations, JailBarsShowAndReplayEveryFourSecondsAfterTheFirstTwo) {
  engine::AnimationClip rattle;
  rattle.length = 1;
  engine::AnimatorController bars;
  bars.states.push_back({.name = "Bars", .clip = &rattle, .speed = 1, .behaviours = {}});
  GameObject& o = world.createObject("jail");
  auto& image = o.addComponent<engine::UiImage>();
  authored<engine::Animator>(o, [&](auto& a) { a.controller = &bars; });
  auto& jail = o.addComponent<game::JailAnimate>();
  // Hides the image by hand, so that its appearing at 2 s can be seen.
  jail.offImage();
  world.runFrames(7, Quarter);
  EXPECT_FALSE(image.enabled());
  world.frame(Quarter);  // 2 s
  EXPECT_TRUE(image.enabled());
  auto* animator = o.getComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(animator->stateTime(), Quarter);  // from the start, then this frame
  world.runFrames(2, Quarter);
  world.sendMessage(o, "offImage");  // the clip's last event
  // 2.5 s plus 13 quarters is 5.75 s, the last frame before the replay. The state time has run on
  // past the clip's length of 1 to 4, counted from the start at 2 s.
  world.runFrames(13, Quarter);       // 5.75 s
  EXPECT_FALSE(image.enabled());
  EXPECT_FLOAT_EQ(animator->stateTime(), 4);
  world.frame(Quarter);  // 6 s
  EXPECT_TRUE(image.enabled());
  EXPECT_FLOAT_EQ(animator->stateTime(), Quarter);
}

// ---- endless motions ----

TEST_F(Decorations, EndlessMotionsStepTurnAndScroll) {
  GameObject& camera = world.createObject("Main Camera");
  camera.addComponent<engine::Camera>();
  // The card must take over this angle, so it is one that an unturned card could not show by
  // chance.
  camera.transform().setLocalRotation(30);
  GameObject& flier = world.createObject("flier");
  flier.addComponent<game::fly>();
  GameObject& card = world.createObject("card");
  card.addComponent<game::BillBoard>();
  GameObject& disc = world.createObject("disc");
  authored<game::disc_rotate>(disc, [](auto& d) { d.rotate_z = 90; });
  GameObject& water = world.createObject("water");
  water.addComponent<engine::Sprite>();
  authored<game::New_UVScroller>(water, [](auto& s) { s.speedx = 1; });

  world.frame(0.1);
  world.frame(0.3);  // a step per frame, however long
  // Two frames give -0.8, so -0.4 each although one is three times as long. The disc goes by time
  // instead: 90 degrees a second for 0.4 s makes 36.
  EXPECT_FLOAT_EQ(flier.transform().position().z, -0.8f);
  EXPECT_FLOAT_EQ(card.transform().rotation(), 30);
  EXPECT_FLOAT_EQ(disc.transform().localRotation(), 36);
  EXPECT_EQ(water.getComponent<engine::Sprite>()->textureOffset, (Vec2{0.02f, 0.01f}));
}

}  // namespace
