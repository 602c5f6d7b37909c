// The pause holds: while it stands nothing on scaled time moves, and neither
// a knockout's slow motion (with its timed reset) nor the end of a match
// lifts it; only a resume, or the menus setting the clock running, does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "game/core/time_controller.h"
#include "game/fighter/character.h"
#include "game/ui/fader.h"
#include "game/ui/menu_button.h"
#include "game/ui/pause_buttons.h"
#include "game/ui/pause_panel.h"
#include "tests/game/level_scene.h"

namespace {

class Pausing : public testing_support::LevelScene {
protected:
  void SetUp() override {
    LevelScene::SetUp();
    engine::log::setStderr(false);
    time = world->findObjectOfType<game::TimeController>();
    ASSERT_NE(time, nullptr);
    engine::GameObject& screen = world->createObject("PausePanel");
    screen.setActive(false);
    auto& buttons = world->createObject("PauseButtons");
    pauseButton = &buttons.addComponent<game::PauseButton>();
    resumeButton = &buttons.addComponent<game::ResumeButton>();
    panel = &buttons.addComponent<game::PausePanel>();
    pauseButton->pausePanel = resumeButton->pausePanel = panel->pausePanel = &screen;
    load(level("levels/classic/level-01.json"));
    run(0.5);
  }
  void TearDown() override {
    engine::log::setStderr(true);
    LevelScene::TearDown();
  }

  float scale() const { return world->time().timeScale(); }
  game::Character& rightFighter() const {
    for (game::Character* c : fighters()) {
      if (c->Side == game::Side::Right) return *c;
    }
    throw std::logic_error("no fighter on the right");
  }
  std::vector<engine::Vec3> limbPositions() const {
    std::vector<engine::Vec3> at;
    for (engine::Rigidbody* body : world->findObjectsOfType<engine::Rigidbody>()) at.push_back(body->transform().position());
    return at;
  }

public:  // the tables of ways reach them
  engine::World& scene() { return *world; }
  game::TimeController* time = nullptr;
  game::PauseButton* pauseButton = nullptr;
  game::ResumeButton* resumeButton = nullptr;
  game::PausePanel* panel = nullptr;
};

struct Way {
  const char* name;
  std::function<void(Pausing&)> pause;
};

void PrintTo(const Way& w, std::ostream* out) { *out << w.name; }

class Pauses : public Pausing, public ::testing::WithParamInterface<Way> {
public:
  static std::vector<Way> ways() {
    return {{"PauseButton", [](Pausing& p) { p.pauseButton->OnClick(); }},
            {"PausePanel", [](Pausing& p) { p.panel->pausePanelfuns(); }}};
  }
};

// A knockout, then the pause: the revive's real-time wait runs out, the match
// asks for full speed, another knockout for slow motion; nothing moves.
TEST_P(Pauses, HoldWhileTheMatchAsksForOtherSpeeds) {
  rightFighter().Knockout();
  run(0.1);
  GetParam().pause(*this);
  run(0.3);
  ASSERT_EQ(scale(), 0);
  EXPECT_TRUE(panel->pausePanel->activeSelf());
  const double gameTime = world->time().time();
  const std::vector<engine::Vec3> limbs = limbPositions();
  engine::Ref<engine::GameObject> probe = &world->createObject("Probe");
  world->destroy(*probe, 0.2);  // a delayed call on scaled time

  run(1);
  time->ResetTimeScale();            // a campaign won
  time->ChangeTimeScale(0.25f, 0.2f, 1);  // a knockout
  run(4);                            // past the revive's 3 s of real time
  EXPECT_EQ(scale(), 0);
  EXPECT_DOUBLE_EQ(world->time().time(), gameTime);
  EXPECT_EQ(limbPositions(), limbs);
  EXPECT_TRUE(probe);
}

INSTANTIATE_TEST_SUITE_P(Pausing, Pauses, ::testing::ValuesIn(Pauses::ways()),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The knockout's reset comes due while the pause eases in, its scaled time
// not yet stopped: it must not start the game again.
TEST_F(Pausing, AKnockoutsResetFallingDueAsThePauseEasesInDoesNotLiftIt) {
  time->ChangeTimeScale(0.25f, 0.2f, 1);
  const double start = world->time().time();
  while (world->time().time() - start < 0.985) world->frame(0.01);
  ASSERT_TRUE(time->isInvoking("ResetTimeScale"));
  pauseButton->OnClick();
  run(3);
  EXPECT_FALSE(time->isInvoking("ResetTimeScale")) << "the reset came and went";
  EXPECT_EQ(scale(), 0);
  resumeButton->OnClick();
  world->frame(Frame);
  EXPECT_EQ(scale(), 1) << "the pause's change had run its course";
  EXPECT_FALSE(panel->pausePanel->activeSelf());
}

// However the pause is lifted, the slow motion of the next knockout plays.
TEST_F(Pausing, AfterAnyResumeTheNextSlowMotionPlays) {
  const std::vector<Way> resumes = {
      {"ResumeButton", [](Pausing& p) { p.resumeButton->OnClick(); }},
      {"resumefun", [](Pausing& p) { p.panel->resumefun(); }},
      {"MenuButton", [](Pausing& p) { p.scene().createObject("Menu").addComponent<game::MenuButton>().OnClick(); }},
  };
  for (const Way& pause : Pauses::ways()) {
    for (const Way& resume : resumes) {
      SCOPED_TRACE(std::string(pause.name) + " then " + resume.name);
      pause.pause(*this);
      run(0.3);
      ASSERT_EQ(scale(), 0);
      resume.pause(*this);
      run(0.3);
      EXPECT_EQ(scale(), 1);
      EXPECT_FALSE(game::TimeController::IsPaused(*world));
      time->ChangeTimeScale(0.25f, 0.2f);
      run(0.3);
      EXPECT_FLOAT_EQ(scale(), 0.25f);
      time->ResetTimeScale();
      world->frame(Frame);
      game::MenuButton::request(*world) = {};
    }
  }
}

// Pressed in the pause's own frame, the menu button still wins: the game
// runs at full speed and its cover lifts a second later.
TEST_F(Pausing, AMenuButtonInThePausesOwnFrameStillRunsTheGame) {
  auto* fader = scene().findObjectOfType<game::Fader>();
  ASSERT_NE(fader, nullptr);
  pauseButton->OnClick();
  auto& menu = scene().createObject("Menu").addComponent<game::MenuButton>();
  menu.fade = true;
  menu.OnClick();
  run(0.5);
  EXPECT_EQ(scale(), 1);
  run(0.6);
  EXPECT_FALSE(fader->HasFadedIn);
}

}  // namespace
