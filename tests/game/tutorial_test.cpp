// The tutorial's pages, their demonstrations on a real fighter, the switch
// to practice and the way home.

#include <gtest/gtest.h>

#include <string>

#include "engine/draw/camera.h"
#include "engine/draw/particle_system.h"
#include "engine/platform/input.h"
#include "engine/ui/text.h"
#include "fight_scene.h"
#include "game/control/single_player_controller.h"
#include "game/control/tap_single_controller_tutorial.h"
#include "game/extras/letme_try_scripts.h"
#include "game/extras/tutorial_panel_script.h"

namespace {

using game::TapSingleControllerTutorial;
using game::TutorialPanelScript;

// The panel sets flags for the page it shows, the driver turns them into moves of the fighter, and
// the switcher hands that same fighter to the practice controller and back.
class Tutorial : public testing_support::FightScene {
protected:
  void SetUp() override {
    FightScene::SetUp();
    world.createObject("Camera").addComponent<engine::Camera>();
    fighter = &spawn(-2);
    // Made before the driver, as in the scene, so the driver has the last word each frame.
    auto& touch = world.createObject("Touch");
    practice = &touch.addComponent<game::SinglePlayerController>();
    auto& drive = world.createObject("Driver");
    driver = &drive.addComponent<TapSingleControllerTutorial>();
    driver->tapEffect = &assets.load<engine::Template>("templates/ui/tap-effect.json");
    driver->AddCharacterToController(*fighter);

    letme = &world.createObject("LetMeTry");
    showme = &world.createObject("ShowMe");

    auto& panelObject = world.createObject("Panel");
    // Kept off until the texts and labels are filled in, because the panel shows its first page on
    // its own once it is on. The switch object below is held back in the same way.
    panelObject.setActive(false);
    panel = &panelObject.addComponent<TutorialPanelScript>();
    panel->headline = {"Walk", "Split", "Head-butt", "Arm-break", "Back"};
    panel->textsForMovements = {"t1", "t2", "t3", "t4", "t5"};
    panel->countValues = &world.createObject("Count").addComponent<engine::Text>();
    panel->headlinetext = &world.createObject("Headline").addComponent<engine::Text>();
    panel->movementstipstext = &world.createObject("Tip").addComponent<engine::Text>();
    auto& switchObject = world.createObject("Switch");
    switchObject.setActive(false);
    switcher = &switchObject.addComponent<game::LetmeTryScripts>();
    switcher->controller = &touch;
    switcher->letmeBtn = letme;
    switcher->showmebtn = showme;
    panelObject.setActive(true);
    switchObject.setActive(true);
    // A frame of no length lets the panel and the switch start without using up any of the first
    // page's demonstration.
    world.frame(0);
  }

  TapSingleControllerTutorial::Flags& flags() { return TapSingleControllerTutorial::flags(world); }
  // A reference to the page number, which counts from 1. Tests write to it to choose where the
  // next turn begins: writing 2 and turning forward opens page 3.
  int page() { return TutorialPanelScript::currentValue(world); }
  std::string counter() const { return panel->countValues->text; }
  void runFor(double seconds) {
    for (int i = 0; i < steps(seconds); ++i) world.frame(Step);
  }
  // Counts the particle systems of the whole world, so a test using it must not add others.
  int tapEffects() const { return static_cast<int>(world.findObjectsOfType<engine::ParticleSystem>().size()); }

  game::Character* fighter = nullptr;
  TapSingleControllerTutorial* driver = nullptr;
  game::SinglePlayerController* practice = nullptr;
  engine::GameObject* letme = nullptr;
  engine::GameObject* showme = nullptr;
  TutorialPanelScript* panel = nullptr;
  game::LetmeTryScripts* switcher = nullptr;
};

// Opening used to turn at once to the second page.
TEST_F(Tutorial, OpensOnTheFirstPageWalkingForward) {
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(counter(), "1/5");
  EXPECT_EQ(panel->headlinetext->text, "Walk");
  EXPECT_EQ(panel->movementstipstext->text, "t1");
  // On the first page this flag means walking forward, whatever its name says: the fighter is
  // moving 0.2 s later.
  EXPECT_TRUE(flags().ischeckpunch);
  runFor(0.2);
  EXPECT_TRUE(fighter->Movement->IsMoving);
}

TEST_F(Tutorial, PagesWrapAtBothEnds) {
  struct Case {
    int from;
    bool next;
    int to;
    const char* counter;
    const char* headline;
  };
  const Case cases[] = {
      {1, true, 2, "2/5", "Split"},     {4, true, 5, "5/5", "Back"}, {5, true, 1, "1/5", "Walk"},
      {1, false, 5, "5/5", "Back"},     {3, false, 2, "2/5", "Split"},
  };
  for (const Case& c : cases) {
    TutorialPanelScript::currentValue(world) = c.from;
    panel->rightleftMovesfun(c.next);
    EXPECT_EQ(page(), c.to) << c.from;
    EXPECT_EQ(counter(), c.counter) << c.from;
    EXPECT_EQ(panel->headlinetext->text, c.headline) << c.from;
  }
}

TEST_F(Tutorial, AMoveIsShownForFourTenthsOfASecond) {
  TutorialPanelScript::currentValue(world) = 2;
  panel->rightleftMovesfun(true);  // page 3: head-butt
  EXPECT_TRUE(flags().ischeckHeadbutt);
  // The checks at 0.38 s and 0.42 s lie on either side of the 0.4 s, so a demonstration noticeably
  // shorter or longer fails.
  runFor(0.38);
  EXPECT_TRUE(flags().ischeckHeadbutt);
  EXPECT_TRUE(fighter->Movement->IsHeadbutting);
  runFor(0.04);
  EXPECT_FALSE(flags().ischeckHeadbutt);
}

TEST_F(Tutorial, TheLastPageWalksForwardThenBackThenStands) {
  TutorialPanelScript::currentValue(world) = 4;
  panel->rightleftMovesfun(true);
  // The walk lasts 2 s each way, and the checks fall at 1.9, 2.1, 3.9 and 4.1 s. The flag
  // ischeckpunch drives the way forward and ischeckBlock the way back; the final 0.2 s let the
  // fighter come to rest.
  runFor(1.9);
  EXPECT_TRUE(flags().ischeckpunch);
  EXPECT_FALSE(flags().ischeckBlock);
  runFor(0.2);
  EXPECT_FALSE(flags().ischeckpunch);
  EXPECT_TRUE(flags().ischeckBlock);
  runFor(1.8);
  EXPECT_TRUE(flags().ischeckBlock);
  runFor(0.2);
  EXPECT_FALSE(flags().ischeckBlock);
  runFor(0.2);
  EXPECT_FALSE(fighter->Movement->IsMoving);
}

// The earlier page's timer used to end the next page's demonstration early.
TEST_F(Tutorial, TurningAgainQuicklyKeepsTheNewPageShownItsFullTime) {
  // Page 1 has used 0.3 s of its 0.4 when the page turns twice. At 0.5 s its old timer would have
  // run out, yet page 3 is only 0.2 s old and must still be showing; at 0.42 s of its own it ends.
  runFor(0.3);
  panel->rightleftMovesfun(true);  // page 2: split
  panel->rightleftMovesfun(true);  // page 3: head-butt
  EXPECT_FALSE(flags().ischeckSplit) << "the page left behind shows nothing more";
  runFor(0.2);  // the first page's 0.4 s have passed
  EXPECT_TRUE(flags().ischeckHeadbutt);
  EXPECT_FALSE(flags().ischeckpunch);
  runFor(0.22);
  EXPECT_FALSE(flags().ischeckHeadbutt);
}

// A held finger used to leave a new tap effect on every frame.
TEST_F(Tutorial, AHeldTouchOnTheLeftLeavesOneTapEffect) {
  TutorialPanelScript::currentValue(world) = 3;
  panel->rightleftMovesfun(true);  // page 4: arm-break, shown to the left half
  engine::Input& input = engine::Input::of(world);
  input.touchDown(0, {0.25f * 1280, 360});
  // Five frames take 0.1 s, well inside the 0.4 s of the demonstration, so it is the held finger,
  // not an ended page, that is tested.
  for (int i = 0; i < 5; ++i) world.frame(0.02);
  EXPECT_EQ(tapEffects(), 1);
  input.touchUp(0, {0.25f * 1280, 360});
  // This frame lets the release be seen before the next touch, which then counts as a new press on
  // the right half, at 960 of 1280.
  world.frame(0.02);
  input.touchDown(0, {0.75f * 1280, 360});  // the right half shows nothing during the arm-break
  world.frame(0.02);
  EXPECT_EQ(tapEffects(), 1);
}

TEST_F(Tutorial, LetMeTryHandsOverTheFighterAndShowMeTurnsThePage) {
  EXPECT_FALSE(practice->enabled());
  EXPECT_TRUE(letme->activeSelf());
  EXPECT_FALSE(showme->activeSelf());
  switcher->controllsworkoff(true);
  EXPECT_TRUE(practice->enabled());
  EXPECT_EQ(practice->Character(), fighter);
  EXPECT_FALSE(letme->activeSelf());
  EXPECT_TRUE(showme->activeSelf());
  // The player walks on the right half, unhindered by the demonstration's driver.
  runFor(0.5);
  // By now 0.5 s have passed, longer than page 1's demonstration of 0.4 s, so the walk seen below
  // comes from this finger and not from the driver.
  engine::Input::of(world).touchDown(0, {0.75f * 1280, 360});
  runFor(0.3);
  EXPECT_TRUE(fighter->Movement->IsMoving);
  engine::Input::of(world).touchUp(0, {0.75f * 1280, 360});
  world.frame(Step);
  switcher->controllsworkoff(false);
  EXPECT_FALSE(practice->enabled());
  EXPECT_TRUE(letme->activeSelf());
  EXPECT_FALSE(showme->activeSelf());
  // Handing the fighter back does not replay page 1 but moves on to page 2, whose split starts at
  // once.
  EXPECT_EQ(page(), 2);
  EXPECT_TRUE(flags().ischeckSplit);
  EXPECT_TRUE(driver->enabled());
}

TEST_F(Tutorial, HomeLoadsTheMenus) {
  switcher->home();
  // No frame runs in between: the scene has changed by the time home returns.
  EXPECT_EQ(world.sceneName(), "Menu2");
}

}  // namespace
