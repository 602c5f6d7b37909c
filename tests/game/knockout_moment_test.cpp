// The knockout moment of a real fight on the first level, a finger held on
// the right half walking the player into the computer's fighter until a blow
// decides the round: time held still, then a quarter speed; the flash and
// the caption; the revive after three seconds; the point flying into its
// slot; and on the match's last point the end screen as soon as everyone is
// home, the float running at the revive's speed.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/ui/ui_image.h"
#include "game/core/level_start.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/fighter/character.h"
#include "game/ui/knockout_moment.h"
#include "game/ui/score_point_flight.h"
#include "tests/game/level_scene.h"

namespace {

class KnockoutMoment : public testing_support::LevelScene {
protected:
  void SetUp() override {
    LevelScene::SetUp();
    game::LevelChoice first;
    ASSERT_TRUE(game::LevelChoice::parse("classic:1", first));
    ASSERT_EQ(game::StartLevel(*world, first), "");
    world->frame(Frame);
    match = game::MatchController::instance(*world);
    ASSERT_NE(match, nullptr);
    moment = world->findObjectOfType<game::KnockoutMoment>();
    ASSERT_NE(moment, nullptr);
    game::MatchController::OnRoundKnockout(*world).subscribe(this, [this](game::Character& c) {
      knockedOut = &c;
      blowAt = world->time().unscaledTime();
    });
    game::MatchController::OnRoundStarted(*world).subscribe(this, [this] { ++roundsStarted; });
  }
  void TearDown() override {
    if (world) {
      game::MatchController::OnRoundKnockout(*world).unsubscribe(this);
      game::MatchController::OnRoundStarted(*world).unsubscribe(this);
    }
    LevelScene::TearDown();
  }

  // Walks in until a blow decides the round; the frame of the blow has run.
  void fightToABlow() {
    engine::Input& input = engine::Input::of(*world);
    input.setScreenSize(1280, 720);
    input.touchDown(0, {1000, 360});
    for (int i = 0; i < 900 && !knockedOut; ++i) world->frame(Frame);
    input.touchUp(0, {1000, 360});
    ASSERT_NE(knockedOut, nullptr) << "no knockout in 15 s of walking in";
  }
  double sinceBlow() const { return world->time().unscaledTime() - blowAt; }
  bool shows(const engine::Ref<engine::GameObject>& object) const { return object && object->activeInHierarchy(); }
  bool flashing() const { return moment->screenFlash && moment->screenFlash->gameObject().activeInHierarchy(); }
  bool showsScreen(const std::string& name) const {
    engine::GameObject* screen = world->find("MatchScreen")->find(name);
    return screen && screen->activeInHierarchy();
  }
  bool anyoneReviving() const {
    return std::ranges::any_of(fighters(), [](const game::Character* c) { return c->IsBeingRevived; });
  }

  game::MatchController* match = nullptr;
  game::KnockoutMoment* moment = nullptr;
  game::Character* knockedOut = nullptr;
  double blowAt = 0;
  int roundsStarted = 0;
};

TEST_F(KnockoutMoment, TheBlowHoldsTimeFlashesAndIsCaptionedUntilTheNextRoundWhichItsPointFliesInto) {
  ASSERT_GT(match->hitStop, 0);
  ASSERT_NO_FATAL_FAILURE(fightToABlow());
  ASSERT_NE(knockedOut->LastKnockoutCause, game::KnockoutCause::RingOut) << "a walk-in lands a blow";
  const double clockAtBlow = world->time().time();

  // The hit-stop: time stands still, the blow flashes.
  world->frame(Frame);
  EXPECT_TRUE(flashing());
  EXPECT_NE(world->find("KnockoutFlash"), nullptr) << "no burst at the blow";
  while (sinceBlow() + Frame < match->hitStop - 1e-9) {
    EXPECT_EQ(world->time().time(), clockAtBlow) << "time runs during the hit-stop, " << sinceBlow() << " s after the blow";
    world->frame(Frame);
  }
  EXPECT_EQ(world->time().time(), clockAtBlow);

  // Then the caption, and a quarter speed well inside the three seconds.
  while (sinceBlow() < 0.5) world->frame(Frame);
  EXPECT_FLOAT_EQ(world->time().timeScale(), game::MatchController::KnockoutTimeScale);
  EXPECT_TRUE(shows(moment->caption));
  EXPECT_FALSE(flashing()) << "the flash lingers";
  EXPECT_EQ(world->find("KnockoutFlash"), nullptr) << "the burst lingers";

  // The revive three seconds of real time after the blow, no sooner.
  while (sinceBlow() + Frame < game::MatchController::ReviveDelay - 1e-9) {
    ASSERT_FALSE(anyoneReviving()) << sinceBlow() << " s after the blow";
    world->frame(Frame);
  }
  EXPECT_TRUE(shows(moment->caption));
  world->frame(Frame);
  EXPECT_TRUE(anyoneReviving());

  // The next round hides the caption; its point flies into the slot, which fills as it lands.
  for (int i = 0; i < 600 && roundsStarted == 0; ++i) world->frame(Frame);
  ASSERT_EQ(roundsStarted, 1);
  EXPECT_FALSE(shows(moment->caption));
  const game::ScorePanel& scored = *(knockedOut->Side == game::Side::Right ? match->leftScorePanel : match->rightScorePanel);
  ASSERT_EQ(scored.Score, 1);
  const engine::UiImage& slot = *scored.scoreContainers[0];
  auto* flight = world->findObjectOfType<game::ScorePointFlight>();
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(flight->flying());
  EXPECT_TRUE(flight->flyer->gameObject().activeInHierarchy());
  EXPECT_EQ(slot.picture, scored.emptyScoreContainer) << "filled before the point lands";
  world->runFrames(static_cast<int>(std::ceil(flight->flightSeconds / Frame)) + 1, Frame);
  EXPECT_FALSE(flight->flying());
  EXPECT_FALSE(flight->flyer->gameObject().activeInHierarchy());
  EXPECT_EQ(slot.picture, scored.filledScoreContainer);
}

TEST_F(KnockoutMoment, TheMatchsLastBlowReachesItsScreenAsSoonAsEveryoneHasFloatedHome) {
  for (game::ScorePanel* panel : {match->leftScorePanel.get(), match->rightScorePanel.get()}) {
    while (panel->Score < panel->MaxScore() - 1) panel->IncrementScore();  // the next point, either way, ends it
  }
  ASSERT_NO_FATAL_FAILURE(fightToABlow());
  while (!anyoneReviving()) world->frame(Frame);
  EXPECT_NEAR(sinceBlow(), game::MatchController::ReviveDelay, Frame + 1e-9);

  // Home is the last revive's end: the point and the end screen come then.
  while (anyoneReviving() && sinceBlow() < 15) world->frame(Frame);
  ASSERT_FALSE(anyoneReviving());
  world->frame(Frame);
  ASSERT_TRUE(match->matchHasEnded) << "the point waits after everyone is home";
  EXPECT_TRUE(showsScreen(match->VictorySide() == game::Side::Left ? "VictoryPanel" : "LosePanel"))
      << "the end screen waits after the point";
}

}  // namespace
