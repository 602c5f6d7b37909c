// Screen transitions: panel slides, delayed switches and the fader's cover,
// on real and scaled time, with their singletons and destroyed targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_source.h"
#include "engine/core/world.h"
#include "engine/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/log/log.h"
#include "game/core/level_loader.h"
#include "game/items/game_managers2.h"
#include "game/register_types.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/menu_button.h"
#include "game/ui/delayed_activator.h"
#include "game/ui/fader.h"
#include "game/ui/panel_slide_controller.h"

using engine::RectTransform;
using engine::Vec2;
using game::DelayedActivator;
using game::DelayedActivatorExtensions;
using game::Fader;
using game::PanelSlideController;
using game::PanelSlideExtensions;

namespace {

// A quarter is exact in binary, so two frames make exactly 0.5 s and four exactly 1 s, which lets
// the tests compare with plain equality.
constexpr double Quarter = 0.25;

// Answers every scene name with the same empty list, so loading "Next" adds nothing. The list is a
// member because it is returned by reference.
struct EmptyScenes : engine::SceneSource {
  std::vector<std::unique_ptr<engine::GameObject>> none;
  const std::vector<std::unique_ptr<engine::GameObject>>& sceneRoots(std::string_view) override { return none; }
};

class Transitions : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
  }
  RectTransform& panel(Vec2 at = {}) {
    auto& rect = world.createObject("panel").addComponent<RectTransform>();
    rect.anchoredPosition = at;
    return rect;
  }

  // Declared before the world, which keeps its address: members are destroyed in reverse order, so
  // the source outlives the world that reads it.
  EmptyScenes scenes;
  engine::World world{&scenes};
};

// ---- slides ----

struct SlideCase {
  const char* name;
  std::function<void(RectTransform&)> request;  // of a rectangle at (30, 10), over 1 s
  // The curve gives 0.5 at half its time, so this is the midpoint of start and end, reached after
  // two quarter frames.
  Vec2 halfway;
  Vec2 end;
};

// GoogleTest calls this when it reports a parameter; without it a failure would show the struct as
// raw bytes.
void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.name; }

class Slides : public Transitions, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, RunOneScreenHeightAlongTheEaseInOutCurve) {
  const SlideCase& c = GetParam();
  RectTransform& rect = panel({30, 10});
  c.request(rect);
  world.runFrames(2, Quarter);
  EXPECT_EQ(rect.anchoredPosition, c.halfway);
  world.frame(Quarter);  // 3t² − 2t³ at three quarters
  // At t = 0.75 the curve gives 3 · 0.5625 − 2 · 0.421875 = 0.84375. The second half of the way
  // covers 0.5 to 1, hence the subtraction and the doubling. ExitUp: 235 + 225 · 0.6875 =
  // 389.6875, the same as 10 + 450 · 0.84375.
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, c.halfway.y + (c.end.y - c.halfway.y) * (0.84375f - 0.5f) * 2);
  world.frame(Quarter);
  EXPECT_EQ(rect.anchoredPosition, c.end);
  EXPECT_TRUE(PanelSlideController::Instance(world).entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, Slides,
    ::testing::Values(
        SlideCase{"EnterUpFromAbove", [](RectTransform& r) { PanelSlideExtensions::EnterUp(r, 1, 0, {6, -4, 9}); },
                  {18, 223}, {6, -4}},
        SlideCase{"EnterDownFromBelow",
                  [](RectTransform& r) { PanelSlideExtensions::EnterDown(r, 1, 0, {6, -4, 9}); }, {18, -227}, {6, -4}},
        SlideCase{"ExitUp", [](RectTransform& r) { PanelSlideExtensions::ExitUp(r, 1, 0); }, {30, 235}, {30, 460}},
        SlideCase{"ExitDown", [](RectTransform& r) { PanelSlideExtensions::ExitDown(r, 1, 0); }, {30, -215},
                  {30, -440}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Transitions, ASlideWaitsItsDelayThenJumpsToItsStart) {
  RectTransform& rect = panel({7, 7});
  PanelSlideExtensions::Move(rect, 1, 0.5f, {0, 100}, {0, 200});
  world.frame(Quarter);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{7, 7}));
  world.frame(0.3);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
  // The two frames make 0.55 s, and the 0.05 s beyond the delay already count towards the slide: 3
  // · 0.0025 − 2 · 0.000125 = 0.00725, so y is about 100.725. The tolerance absorbs the rounding
  // of 0.55 − 0.5.
  EXPECT_NEAR(rect.anchoredPosition.y, 100 + 100 * (3 * 0.05f * 0.05f - 2 * 0.05f * 0.05f * 0.05f), 1e-3f);
}

TEST_F(Transitions, SlidesRunOnRealTimeAndAStallAdvancesThemAtMostFourTenths) {
  RectTransform& paused = panel();
  RectTransform& stalled = panel();
  world.time().setTimeScale(0);
  PanelSlideExtensions::Move(paused, 1, 0, {0, 0}, {0, 100});
  world.runFrames(2, Quarter);
  EXPECT_FLOAT_EQ(paused.anchoredPosition.y, 50);
  world.time().setTimeScale(1);
  PanelSlideExtensions::Move(stalled, 1, 0, {0, 0}, {0, 100});
  world.frame(5);
  // Of the 5 s only 0.4 count, so a long hitch cannot carry a panel to its end unseen: 0.48 −
  // 0.128 = 0.352 puts y at 35.2.
  EXPECT_FLOAT_EQ(stalled.anchoredPosition.y, 100 * (3 * 0.16f - 2 * 0.064f));
}

TEST_F(Transitions, OfTwoSlidesOfOneRectangleTheEarlierDecides) {
  RectTransform& rect = panel();
  PanelSlideExtensions::Move(rect, 1, 0, {0, 0}, {0, 100});
  // Asking again does not cancel the slide already running. Both stay listed, and the earlier has
  // the last word on the position; once it has ended, y drops from 100 to below zero in one frame.
  PanelSlideExtensions::Move(rect, 2, 0, {0, 0}, {0, -100});
  world.runFrames(2, Quarter);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 50);
  world.runFrames(2, Quarter);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100);  // the earlier ended here
  world.frame(Quarter);
  EXPECT_LT(rect.anchoredPosition.y, 0);  // the later one goes on alone
}

// Both entries leave the list in the same frame, so removing one must not make the controller pass
// over the other.
TEST_F(Transitions, OfTwoSlidesEndingInOneFrameTheEarlierEndRemains) {
  RectTransform& rect = panel();
  PanelSlideExtensions::Move(rect, 1, 0, {0, 0}, {0, 100});
  PanelSlideExtensions::Move(rect, 1, 0, {0, 0}, {0, -100});
  world.runFrames(4, Quarter);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 100}));
  EXPECT_TRUE(PanelSlideController::Instance(world).entries.empty());
}

TEST_F(Transitions, ASlideOfADestroyedRectangleIsDropped) {
  RectTransform& gone = panel();
  RectTransform& kept = panel();
  PanelSlideExtensions::Move(gone, 1, 0, {0, 0}, {0, 100});
  PanelSlideExtensions::Move(kept, 1, 0, {0, 0}, {0, 100});
  world.frame(Quarter);
  world.destroy(gone.gameObject());
  world.runFrames(2, Quarter);
  // The kept slide is 0.75 s into its 1 s and still listed, so the other entry went because its
  // rectangle did, not because slides had finished.
  ASSERT_EQ(PanelSlideController::Instance(world).entries.size(), 1u);
  EXPECT_EQ(PanelSlideController::Instance(world).entries.front().rectangle.get(), &kept);
}

TEST_F(Transitions, TheSlideControllerIsMadeOnceAndOutlivesSceneLoads) {
  PanelSlideController& made = PanelSlideController::Instance(world);
  EXPECT_EQ(&PanelSlideController::Instance(world), &made);
  world.loadScene("Next");
  EXPECT_EQ(world.singleton<PanelSlideController>().get(), &made);

  auto& second = world.createObject("second").addComponent<PanelSlideController>();
  EXPECT_TRUE(second.gameObject().isDestroyRequested());
  EXPECT_EQ(&PanelSlideController::Instance(world), &made);
}

TEST_F(Transitions, ASlideControllerMadeByHandNeverBecomesTheInstance) {
  // No instance exists yet, so this controller is not destroyed like the second one in the test
  // above. It is not adopted either: Instance makes one of its own.
  auto& byHand = world.createObject("authored").addComponent<PanelSlideController>();
  EXPECT_FALSE(byHand.gameObject().isDestroyRequested());
  EXPECT_NE(&PanelSlideController::Instance(world), &byHand);
}

// ---- delayed switches ----

class Requester : public engine::Component {
public:
  engine::GameObject* target = nullptr;

protected:
  void update() override {
    // Taking the target out with exchange makes this a single request; left in place, it would
    // queue another switch every frame.
    if (target) DelayedActivatorExtensions::SetActiveAfter(*std::exchange(target, nullptr), false, 0);
  }
};

TEST_F(Transitions, ASwitchWithNoDelayWaitsForTheNextFrame) {
  engine::typeRegistry().component<Requester>("Requester");
  auto& target = world.createObject("target");
  // Made and given a frame before the requester, so the request arrives in a frame the activator
  // already takes part in. Even a zero delay must not switch the target then.
  DelayedActivator::Instance(world);
  world.frame(Quarter);
  world.createObject("requester").addComponent<Requester>().target = &target;
  world.frame(Quarter);  // asked during this frame's updates
  EXPECT_TRUE(target.activeSelf());
  world.frame(0);        // no real time passed: still not after the delay
  EXPECT_TRUE(target.activeSelf());
  world.frame(Quarter);
  EXPECT_FALSE(target.activeSelf());
}

TEST_F(Transitions, ASwitchWaitsStrictlyLongerThanItsDelayOnRealTime) {
  auto& target = world.createObject("target");
  world.time().setTimeScale(0);
  // Two quarter frames make exactly 0.5 s, which is not longer than the delay, so the target stays
  // on; the third, at 0.75 s, switches it off. The clock is paused, so only real time can count.
  DelayedActivatorExtensions::SetActiveAfter(target, false, 0.5f);
  world.runFrames(2, Quarter);
  EXPECT_TRUE(target.activeSelf());
  world.frame(Quarter);
  EXPECT_FALSE(target.activeSelf());
  EXPECT_TRUE(DelayedActivator::Instance(world).entries.empty());
}

TEST_F(Transitions, OfTwoSwitchesDueTogetherTheEarlierValueRemains) {
  auto& target = world.createObject("target");
  DelayedActivatorExtensions::SetActiveAfter(target, false, 0.1f);
  // Both are due in the one frame of 0.25 s. The later request does not override the first, whose
  // false is what stays.
  DelayedActivatorExtensions::SetActiveAfter(target, true, 0.1f);
  world.frame(Quarter);
  EXPECT_FALSE(target.activeSelf());
}

class EnableCounter : public engine::Component {
public:
  int* enables = nullptr;

protected:
  void onEnable() override {
    if (enables) ++*enables;
  }
};

TEST_F(Transitions, ASwitchOfADestroyedObjectIsDroppedUntouched) {
  engine::typeRegistry().component<EnableCounter>("EnableCounter");
  auto& gone = world.createObject("gone");
  DelayedActivatorExtensions::SetActiveAfter(gone, false, 0.1f);
  world.frame(0.05);
  world.destroy(gone);
  // Only 0.1 s have passed in all, no more than the delay, so the entry is gone because its object
  // is, not because it came due.
  world.frame(0.05);
  EXPECT_TRUE(DelayedActivator::Instance(world).entries.empty());

  int enables = 0;
  auto& dying = world.createObject("dying");
  // Off before the counter is added, so that only the delayed switch could enable it and raise the
  // count.
  dying.setActive(false);
  dying.addComponent<EnableCounter>().enables = &enables;
  DelayedActivatorExtensions::SetActiveAfter(dying, true, 0);
  world.destroy(dying);  // asked, not yet done: switching it on would wake it
  world.frame(Quarter);
  EXPECT_EQ(enables, 0);
  EXPECT_TRUE(DelayedActivator::Instance(world).entries.empty());
}

TEST_F(Transitions, TheActivatorIsMadeOnceAndOutlivesSceneLoads) {
  DelayedActivator& made = DelayedActivator::Instance(world);
  EXPECT_EQ(&DelayedActivator::Instance(world), &made);
  world.loadScene("Next");
  EXPECT_EQ(world.singleton<DelayedActivator>().get(), &made);
  auto& byHand = world.createObject("authored").addComponent<DelayedActivator>();
  EXPECT_NE(&DelayedActivator::Instance(world), &byHand);
}

// ---- the fader ----

class Fading : public Transitions {
protected:
  void SetUp() override {
    Transitions::SetUp();
    engine::GameObject& overlay = *world.instantiate(assets.load<engine::Template>("templates/ui/fader.json").root())
                                       .find("Overlay");
    animator = overlay.getComponent<engine::Animator>();
    fader = overlay.getComponent<Fader>();
    image = overlay.getComponent<engine::UiImage>();
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  engine::Animator* animator = nullptr;
  Fader* fader = nullptr;
  engine::UiImage* image = nullptr;
};

TEST_F(Fading, CoversAndUncoversThroughTheOverlaysStates) {
  EXPECT_EQ(animator->currentState(), "Clear");
  fader->FadeIn();
  // The flag tells what was asked for last, not what is on screen: it changes within the call,
  // while the animator enters FadeIn on the next frame and reaches Covered later.
  EXPECT_TRUE(fader->HasFadedIn);
  world.frame(Quarter);
  EXPECT_EQ(animator->currentState(), "FadeIn");
  world.runFrames(2, Quarter);
  EXPECT_EQ(animator->currentState(), "Covered");
  fader->FadeOut();
  EXPECT_FALSE(fader->HasFadedIn);
  world.frame(Quarter);
  EXPECT_EQ(animator->currentState(), "FadeOut");
  world.runFrames(2, Quarter);
  EXPECT_EQ(animator->currentState(), "Clear");
}

TEST_F(Fading, TheOverlayDarkensAndClearsWithTheFades) {
  world.frame(Quarter);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_FALSE(image->raycastTarget);
  fader->FadeIn();
  world.frame(0.2);
  // The numbers fit an even fade of 0.4 s: 0.2 / 0.4 = 0.5 here, and 1 − 0.1 / 0.4 = 0.75 for the
  // uncover below.
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_TRUE(image->raycastTarget);  // nothing is pressed through a fade
  world.runFrames(3, Quarter);
  EXPECT_EQ(image->color.a, 1);
  fader->FadeOut();
  world.frame(0.1);
  EXPECT_FLOAT_EQ(image->color.a, 0.75f);
  world.runFrames(3, Quarter);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_FALSE(image->raycastTarget);
}

TEST_F(Fading, AnUncoverWithNothingCoveredIsNotKeptForLater) {
  // In the Clear state there is nothing to undo. Were this kept as a pending request, it would
  // lift the cover that follows, and the overlay would not still be Covered after 2 s.
  fader->FadeOut();
  world.frame(Quarter);
  fader->FadeIn();
  world.runFrames(8, Quarter);
  EXPECT_EQ(animator->currentState(), "Covered");
}

TEST_F(Fading, ACoverForAWhileWaitsOutAPauseWhileSlidesAndSwitchesGoOn) {
  RectTransform& rect = panel();
  auto& target = world.createObject("target");
  world.time().setTimeScale(0);
  // The length is counted in game time, so 2 s of pause leave the cover on. Afterwards three
  // frames make 0.75 s and the fourth reaches 1 s, which is enough here, whereas a delayed switch
  // needs more than its delay.
  fader->FadeIn(1);
  PanelSlideExtensions::Move(rect, 1, 0, {0, 0}, {0, 100});
  DelayedActivatorExtensions::SetActiveAfter(target, false, 0.5f);
  world.runFrames(8, Quarter);
  EXPECT_TRUE(fader->HasFadedIn);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 100}));
  EXPECT_FALSE(target.activeSelf());
  world.time().setTimeScale(1);
  world.runFrames(3, Quarter);
  EXPECT_TRUE(fader->HasFadedIn);
  world.frame(Quarter);
  EXPECT_FALSE(fader->HasFadedIn);
}

// The uncover's swap: onto the fight, or back to the menus (or the store)
// when a menu button asked for it, once.
TEST_F(Fading, AnUncoverShowsTheFightUnlessAMenuButtonAskedOnceForTheMenus) {
  auto object = [&](const char* name, bool active) -> engine::GameObject& {
    engine::GameObject& o = world.createObject(name);
    o.setActive(active);
    return o;
  };
  auto& screens = world.createObject("GameManagers2").addComponent<game::GameManagers2>();
  screens.matchPanel = &object("MatchPanel", true);
  screens.gamePlaybg = &object("GamePlayBg", false);
  engine::GameObject& menus = object("Menus", true);
  auto& match = menus.addComponent<game::MatchMenuState>();
  match.matchPanel = &screens.matchPanel->addComponent<RectTransform>();
  match.pausePanel = &object("PausePanel", true).addComponent<RectTransform>();
  screens.menuController = &menus;
  fader->victoryPanel = &object("VictoryPanel", true);
  fader->losePanel = &object("LosePanel", true);
  fader->menuPanel = &object("MenuPanel", false);
  fader->storePanel = &object("StorePanel", false);
  fader->levlLoader = &world.createObject("Loader").addComponent<game::LevelLoader>();
  engine::log::setStderr(false);
  world.frame(Quarter);
  match.setEnabled(false);
  screens.matchPanel->setActive(false);

  struct Case {
    const char* name;
    game::MenuButton::Request request;
    bool fight, menu, store;
  };
  // The cases run in order on the same panels, each starting from what the last one left. Asking
  // for the store switches the menus off again, while an uncover onto the fight leaves the store
  // as it was, so the final case still expects it on.
  const Case cases[] = {
      {"nothing asked", {}, true, false, false},
      {"the menus", {true, false}, false, true, false},
      {"the store", {true, true}, false, false, true},
      {"the store, used up", {}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::MenuButton::request(world) = c.request;
    // Put back on before each uncover, so finding it off proves that enabling the match screen hid
    // it, as the two cases showing the fight expect.
    match.pausePanel->gameObject().setActive(true);
    fader->FadeOut();
    EXPECT_EQ(screens.matchPanel->activeSelf(), c.fight);
    EXPECT_EQ(screens.gamePlaybg->activeSelf(), c.fight);
    EXPECT_EQ(match.enabled(), c.fight);
    EXPECT_NE(match.pausePanel->gameObject().activeSelf(), c.fight) << "switched on, the match screen starts over";
    EXPECT_FALSE(fader->victoryPanel->activeSelf() || fader->losePanel->activeSelf());
    EXPECT_EQ(fader->menuPanel->activeSelf(), c.menu);
    EXPECT_EQ(fader->storePanel->activeSelf(), c.store);
    EXPECT_FALSE(game::MenuButton::request(world).ischeckPause);
    fader->victoryPanel->setActive(true);
  }
  engine::log::setStderr(true);
}

TEST_F(Fading, AnUncoverWithNothingToSwitchSaysSoOnceAndUncoversAllTheSame) {
  engine::LogCapture log;
  // The request asks for the store although the test has connected no panels. The second FadeOut
  // below shows that the message is not repeated.
  game::MenuButton::request(world) = {true, true};
  fader->FadeIn();
  fader->FadeOut();
  fader->FadeOut();
  EXPECT_FALSE(fader->HasFadedIn);
  EXPECT_TRUE(log.contains("no levlLoader"));
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("to switch") != std::string::npos; }),
            1);
}

// A scene's backdrop gone with its scene reads as none, never as a dead object.
TEST_F(Transitions, TheBackdropOfAScenePastReadsAsNone) {
  world.createObject("Backdrop").addComponent<game::ChangGamePlayBG>();
  world.frame(Quarter);
  ASSERT_NE(game::ChangGamePlayBG::inst(world), nullptr);
  // Unlike the slide controller and the activator, the backdrop does not survive this load, though
  // the world itself lives on.
  world.loadScene("Next");
  EXPECT_EQ(game::ChangGamePlayBG::inst(world), nullptr);
}

}  // namespace
