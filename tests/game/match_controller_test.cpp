// The rules of a match on bare fighters: who gets the point of a round, when
// the round is over, how the match ends on each kind of level, the continue
// after a defeat, and the pause of a round when its fighters go away.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/picture.h"
#include "engine/log/log.h"
#include "engine/register_types.h"
#include "game/core/match_controller.h"
#include "game/fighter/character.h"
#include "game/register_types.h"
#include "game/ui/menu_controller.h"

namespace {

using game::Side;

// Writes down the menu's steps, so a transition shows even to the state already current.
struct RecordingState : game::MenuState {
  // Points at the fixture's list and is not owned. It must be set before the menu is switched on,
  // because OnEnter writes through it without a check.
  std::vector<std::string>* steps = nullptr;
  void OnEnter() override { steps->push_back(stateName); }
};

// Sets a match controller among hand-made parts and plays its rounds by raising the fighters'
// events, with no fight behind them. build() comes first, then fighter() for each one taking part,
// then round(), or knockout(), runReal() and reportRevives() when a test has to look inside the
// pause. The listeners added by build() count what the controller announces.
class Match : public ::testing::Test {
protected:
  static constexpr double Frame = 0.02;

  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    engine::typeRegistry().component<RecordingState>("MatchTestRecordingState");
    // The switch belongs to the whole process, not to the fixture, so TearDown has to turn it on
    // again.
    engine::log::setStderr(false);
  }
  void TearDown() override { engine::log::setStderr(true); }

  // A controller with its menu, the time controller and the two panels; the
  // right panel made first when asked, so the panel made last is the left one.
  game::MatchController& build(int leftPoints = 3, int rightPoints = 3, bool rightFirst = false,
                               bool withTime = true) {
    engine::GameObject& menu = world->createObject("Menu");
    // The menu is off while its states are added, so that each has its name and its list before
    // the controller can enter one.
    menu.setActive(false);
    for (const char* name : {"Match", "Victory", "Lose", "EndVersusMatch"}) {
      auto& state = menu.addComponent<RecordingState>();
      state.stateName = name;
      state.steps = &menuSteps;
    }
    menu.addComponent<game::MenuController>();
    menu.setActive(true);
    if (withTime) time = &world->createObject("Time").addComponent<game::TimeController>();
    if (rightFirst) right = &panel("RightScorePanel", rightPoints);
    left = &panel("LeftScorePanel", leftPoints);
    if (!rightFirst) right = &panel("RightScorePanel", rightPoints);
    control = &world->createObject("SingleplayerControl");
    losePanel = &world->createObject("LosePanel");
    match = &world->createObject("Match").addComponent<game::MatchController>();
    match->leftScorePanel = left;
    match->rightScorePanel = right;
    match->singleplayerControl = control;
    match->losePanel = losePanel;
    // The listeners are in place before StartMatch, so an announcement made during the start would
    // be counted too. StartMatch does not raise OnRoundStarted: the count is still 0 after a match
    // won in its first round.
    game::MatchController::OnPlayerWon(*world).subscribe(this, [this](const game::LevelCompletionData& d) {
      won.push_back(d);
    });
    game::MatchController::OnRoundStarted(*world).subscribe(this, [this] { ++roundsStarted; });
    game::MatchController::OnRoundEnded(*world).subscribe(this, [this] { ++roundsEnded; });
    game::MatchController::OnAnyCharacterWon(*world).subscribe(this, [this] { ++anyWon; });
    match->StartMatch(level);
    world->frame(Frame);
    return *match;
  }

  game::ScorePanel& panel(const char* name, int points) {
    engine::GameObject& object = world->createObject(name);
    // The number of children is the score that wins: one image for each point, all made before
    // Initialize.
    for (int i = 0; i < points; ++i) world->createObject("point", &object).addComponent<engine::UiImage>();
    auto& p = object.addComponent<game::ScorePanel>();
    p.filledScoreContainer = &filled;
    p.emptyScoreContainer = &empty;
    p.Initialize();
    return p;
  }

  game::Character& fighter(const char* name, Side side) {
    auto& c = world->createObject(name).addComponent<game::Character>();
    c.physicsSettings = &physics;  // enough for Revive to take effect on a bare fighter
    c.Side = side;
    // The list keeps the order of creation, which tests use as an index. Its references turn null
    // when a fighter is destroyed.
    fighters.emplace_back(&c);
    return c;
  }

  // A new world for the next case of a table.
  void fresh() {
    // The level keeps its flags from case to case, and the plain pointers to the panels and the
    // controller refer to the old world until build() sets them again.
    fighters.clear();
    menuSteps.clear();
    won.clear();
    roundsStarted = roundsEnded = anyWon = 0;
    world = std::make_unique<engine::World>();
  }

  // Raises the event alone; the fighter's own state is not touched.
  void knockout(game::Character& c) { game::Character::OnKnockedOut(*world).raise(c); }
  // The half rounds to the nearest frame, since the cast cuts off: 2.9 seconds are 145 frames even
  // if the division comes out slightly below.
  void runReal(double seconds) { world->runFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }
  // Every fighter still there reports its revive, as a fighter does once back at its start.
  void reportRevives() {
    for (const auto& f : fighters) {
      if (f) game::Character::OnAnyRevived(*world).raise(*f);
    }
    world->frame(Frame);
  }
  // A round lost by `loser`: knockout, the pause, the revives.
  void round(game::Character& loser) {
    knockout(loser);
    // Five frames beyond the delay, so the revives have been ordered before they are reported.
    runReal(game::MatchController::ReviveDelay + 0.1);
    reportRevives();
  }
  std::string menuState() {
    auto* state = game::MenuController::Instance(*world).currentState.get();
    return state ? state->stateName : "";
  }

  // Members are destroyed in reverse order, so the pictures, the physics settings and the level,
  // declared ahead of the world, outlive the objects in it that point to them.
  engine::Picture filled, empty;
  game::CharacterPhysicsSettings physics;
  game::Level level;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  game::TimeController* time = nullptr;
  game::ScorePanel* left = nullptr;
  game::ScorePanel* right = nullptr;
  engine::GameObject* control = nullptr;
  engine::GameObject* losePanel = nullptr;
  game::MatchController* match = nullptr;
  std::vector<engine::Ref<game::Character>> fighters;
  std::vector<std::string> menuSteps;
  std::vector<game::LevelCompletionData> won;
  int roundsStarted = 0, roundsEnded = 0, anyWon = 0;
};

TEST_F(Match, TheRoundGoesToTheSideOppositeTheKnockedOutFighter) {
  struct Case {
    Side loser;
    int left, right;
  };
  for (const Case& c : {Case{Side::Left, 0, 1}, Case{Side::Right, 1, 0}}) {
    SCOPED_TRACE(c.loser == Side::Left ? "left knocked out" : "right knocked out");
    fresh();
    build();
    fighter("Left", Side::Left);
    fighter("Right", Side::Right);
    // Left was made first, so index 0 is the left fighter and 1 the right.
    game::Character& loser = *fighters[c.loser == Side::Left ? 0 : 1];
    round(loser);
    EXPECT_EQ(left->Score, c.left);
    EXPECT_EQ(right->Score, c.right);
    EXPECT_EQ(roundsEnded, 1);
    EXPECT_EQ(roundsStarted, 1);
    EXPECT_FALSE(match->waitingForNextRound);
    EXPECT_EQ(match->knockedOutCharacter, &loser);
  }
}

TEST_F(Match, OnlyTheFirstKnockoutOfARoundCounts) {
  build();
  game::Character& l = fighter("Left", Side::Left);
  game::Character& r = fighter("Right", Side::Right);
  knockout(l);
  runReal(1);
  knockout(r);
  // Together with the second before it this makes 3.1 seconds since the first knockout, just past
  // the delay. Had the second knockout started the pause anew, the revives would not be due before
  // 4 seconds.
  runReal(2.1);
  reportRevives();
  EXPECT_EQ(right->Score, 1);
  EXPECT_EQ(left->Score, 0);
  EXPECT_EQ(roundsEnded, 1);
}

TEST_F(Match, ARoundEndsOnlyWhenEveryFighterHasRevived) {
  build();
  game::Character& l = fighter("Left", Side::Left);
  fighter("Right", Side::Right);
  fighter("Helper", Side::Right);
  knockout(l);
  runReal(3.1);
  for (auto* f : world->findObjectsOfType<game::Character>()) EXPECT_TRUE(f->IsBeingRevived) << f->gameObject().name();
  // Only the first two fighters report here; the helper on the right is held back.
  for (size_t i = 0; i < 2; ++i) game::Character::OnAnyRevived(*world).raise(*fighters[i]);
  // More time alone must not end the round, since it waits for the third report. The point, too,
  // is given only when the round ends, not at the knockout.
  runReal(0.5);
  EXPECT_TRUE(match->waitingForNextRound) << "two of three reports";
  EXPECT_EQ(right->Score, 0);
  game::Character::OnAnyRevived(*world).raise(*fighters[2]);
  world->frame(Frame);
  EXPECT_EQ(right->Score, 1);
}

TEST_F(Match, TheFightersAreRevivedAfterThreeSecondsOfRealTimeEvenInSlowMotion) {
  build();
  game::Character& l = fighter("Left", Side::Left);
  knockout(l);
  // At a quarter of the speed 2.9 real seconds are only about 0.7 seconds of game time. A pause
  // counted in game time would last 12 real seconds, and the check after the next 0.2 would fail.
  runReal(2.9);
  EXPECT_FALSE(l.IsBeingRevived);
  runReal(0.2);
  EXPECT_TRUE(l.IsBeingRevived);
}

TEST_F(Match, AKnockoutSlowsTimeToAQuarterThroughTheTimeController) {
  build();
  knockout(fighter("Left", Side::Left));
  runReal(0.2);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.25f);
  // The controller's target is checked next to the world's scale to show that the slowing went
  // through it.
  EXPECT_FLOAT_EQ(time->targetTimeScale, 0.25f);
}

TEST_F(Match, WithoutATimeControllerKnockoutsPlayAtFullSpeedAndItIsReportedOnce) {
  // The capture starts before build() so that no report can slip by, whether it comes at the start
  // or at a knockout.
  engine::LogCapture log;
  build(3, 3, false, /*withTime=*/false);
  game::Character& l = fighter("Left", Side::Left);
  round(l);
  round(l);
  EXPECT_EQ(right->Score, 2);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1);
  int reports = 0;
  // Each line that holds the message adds one. Two rounds are played, so a report at each knockout
  // would make 2.
  for (const std::string& line : log.lines()) reports += line.find("no TimeController") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// A campaign's stars come from how far the opponent was from winning.
TEST_F(Match, AWonCampaignLevelEarnsStarsByTheOpponentsScore) {
  struct Case {
    int rightPoints, opponentScore, stars;
  };
  // The stars are the points the opponent still lacked, at most 3: with 5 to win, a score of 3
  // leaves 2 stars, while 2 leaves 3 and 0 would leave 5 and is cut to 3.
  const Case cases[] = {{3, 0, 3}, {3, 1, 2}, {3, 2, 1}, {5, 0, 3}, {5, 2, 3}, {5, 3, 2}, {5, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.opponentScore) + " of " + std::to_string(c.rightPoints));
    fresh();
    // The left needs a single point, so one increment wins the match at once, with no knockout or
    // pause.
    build(1, c.rightPoints);
    // The score stays below rightPoints in each row, so the match is still open when the left gets
    // its point.
    for (int i = 0; i < c.opponentScore; ++i) match->IncrementRightScorePanel();
    match->IncrementLeftScorePanel();
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].stars, c.stars);
    EXPECT_EQ(won[0].level.get(), &level);
  }
}

TEST_F(Match, ALevelWithoutAPlayerIsNeverScored) {
  // Set before build(), which hands the level to StartMatch.
  level.excludePlayer = true;
  // One point would win for either side, so a single scored round would end the match and show up
  // below.
  build(1, 1);
  game::Character& l = fighter("Left", Side::Left);
  game::Character& r = fighter("Right", Side::Right);
  // The right fighter loses rounds 0 and 2 and the left one round 1, so both sides would have had
  // a point to gain.
  for (int i = 0; i < 3; ++i) round(i % 2 ? l : r);
  EXPECT_EQ(left->Score, 0);
  EXPECT_EQ(right->Score, 0);
  EXPECT_FALSE(match->matchHasEnded);
  EXPECT_EQ(roundsStarted, 3) << "the rounds go on";
  EXPECT_TRUE(l.IsBeingRevived);
}

TEST_F(Match, AVersusMatchEndsOnTheVersusScreenForEitherSide) {
  for (Side winner : {Side::Left, Side::Right}) {
    SCOPED_TRACE(winner == Side::Left ? "left wins" : "right wins");
    fresh();
    level.isVersusMatch = true;
    build(2, 2);
    // The loser stands opposite the expected winner, and the rounds need no second fighter: one
    // knockout and one report complete each.
    game::Character& loser = fighter("Loser", winner == Side::Left ? Side::Right : Side::Left);
    round(loser);
    round(loser);
    EXPECT_EQ(menuState(), "EndVersusMatch");
    EXPECT_EQ(match->VictorySide(), winner);
    EXPECT_TRUE(won.empty()) << "a versus win is nobody's campaign";
    EXPECT_EQ(anyWon, 1);
    EXPECT_TRUE(match->matchHasEnded);
  }
}

TEST_F(Match, ACampaignWinShowsVictoryAnnouncesTheStarsAndRestoresFullSpeed) {
  // The first knockout on the right wins, and an opponent at 0 of 5 gives the full three stars.
  build(1, 5);
  game::Character& r = fighter("Right", Side::Right);
  knockout(r);
  // The pause is over but no revive has been reported, so the round is still open and the scale
  // must not have gone back yet.
  runReal(3.1);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.25f) << "still in the knockout's slow motion";
  reportRevives();
  world->frame(Frame);
  EXPECT_EQ(menuState(), "Victory");
  EXPECT_EQ(match->VictorySide(), Side::Left);
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0].stars, 3);
  EXPECT_EQ(anyWon, 1);
  EXPECT_EQ(roundsStarted, 0) << "the last round starts nothing";
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1);

  round(r);  // knockouts after the end are never scored
  EXPECT_EQ(left->Score, 1);
  EXPECT_EQ(won.size(), 1u);
}

// The right panel is made first, so the panel made last is the left one: the
// continue must still take its point off the right.
TEST_F(Match, AContinueAfterADefeatLeavesTheRightOnePointShortOfWinning) {
  build(3, 3, /*rightFirst=*/true);
  ASSERT_EQ(game::ScorePanel::instance(*world), left);
  game::Character& l = fighter("Left", Side::Left);
  // Three points win, so the third defeat ends the match with the right at 3.
  for (int i = 0; i < 3; ++i) round(l);
  EXPECT_EQ(menuState(), "Lose");
  EXPECT_EQ(match->VictorySide(), Side::Right);
  EXPECT_TRUE(won.empty());
  // Switched off by hand so that the check after the continue shows it being switched on again.
  control->setActive(false);

  // The earlier rounds have already raised this count, so only the difference tells what the
  // continue did.
  const int started = roundsStarted;
  match->startMatchrevive();
  // The right goes from 3 to 2. Had the point been taken through ScorePanel::instance, which is
  // the left panel here, the right would still stand at 3.
  EXPECT_EQ(right->Score, 2);
  EXPECT_EQ(left->Score, 0);
  EXPECT_FALSE(match->matchHasEnded);
  EXPECT_EQ(roundsStarted, started + 1);
  EXPECT_TRUE(control->activeSelf());
  EXPECT_FALSE(losePanel->activeSelf());

  // The menu may still be in "Lose", so its current state could not prove a second transition.
  // With the list emptied, the one entry below must come from the new defeat.
  menuSteps.clear();
  // One more lost round takes the right from 2 back to 3 and ends the match again.
  round(l);
  EXPECT_EQ(menuSteps, std::vector<std::string>{"Lose"});
  EXPECT_TRUE(match->matchHasEnded);
  EXPECT_EQ(right->Score, 3);
}

// The player may leave for the menus during the pause: the arena and its
// fighters go, and the pause must still end.
TEST_F(Match, AFighterGoneDuringThePauseIsNotRevivedAndTheRoundStillEnds) {
  for (bool loserGoes : {false, true}) {
    SCOPED_TRACE(loserGoes ? "the knocked-out fighter goes" : "the other fighter goes");
    fresh();
    build();
    game::Character& l = fighter("Left", Side::Left);
    game::Character& r = fighter("Right", Side::Right);
    knockout(l);
    runReal(1);
    game::Character& stays = loserGoes ? r : l;
    // One second into a pause of three, so the fighter was there at the knockout but is gone when
    // the revives fall due.
    world->destroy((loserGoes ? l : r).gameObject());
    runReal(2.1);
    EXPECT_TRUE(stays.IsBeingRevived);
    EXPECT_EQ(match->reviveCount, 1) << "only the fighter still there will report";
    // Only the remaining fighter reports, since the reference to the other is null by now. A round
    // that waited for both would stay open.
    reportRevives();
    EXPECT_FALSE(match->waitingForNextRound);
    EXPECT_EQ(right->Score, 1) << "the point still goes against the fighter knocked out";
  }
}

// The knockout raised while the controller is off must leave nothing behind: it ends no round at
// once, and after the controller is back the totals of 1 come from the later round alone.
TEST_F(Match, ASwitchedOffControllerHearsNoKnockoutsAndHearsThemOnceWhenBack) {
  build();
  game::Character& l = fighter("Left", Side::Left);
  match->setEnabled(false);
  knockout(l);
  EXPECT_EQ(roundsEnded, 0);
  match->setEnabled(true);
  round(l);
  EXPECT_EQ(roundsEnded, 1);
  EXPECT_EQ(right->Score, 1);
}

}  // namespace
