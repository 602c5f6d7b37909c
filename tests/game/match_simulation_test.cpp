// The headless match simulator: a campaign match runs to its end without
// faults, a seed replays the same match on any number of threads and with
// the camera on or off, and a broken match is reported with what broke.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/match_simulation.h"
#include "engine/assets/asset_database.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/register_types.h"
#include "game/fighter/character.h"
#include "game/fighter/character_movement.h"
#include "game/register_types.h"

namespace {

// Plays whole campaign matches without a screen and checks what comes back: the winner, the game
// time, the rounds, the knockouts by cause and the faults. setup() turns a level name and a seed
// into the input of SimulateMatch and SimulateMatches, and a match is broken by a hook on that
// input which spoils the world during play. The statistics tests run no match; they hand made-up
// numbers and results to Percentile and Summarise.
class MatchSimulation : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
  }

  static game::MatchSetup setup(const std::string& level, std::uint32_t seed) {
    game::MatchSetup made;
    EXPECT_TRUE(game::LevelChoice::parse(level, made.level)) << level;
    made.seed = seed;
    return made;
  }

  static std::string faults(const game::MatchResult& result) {
    std::string text;
    for (const auto& f : result.faults) text += std::string(game::MatchFaultName(f.fault)) + ": " + f.detail + "; ";
    return text;
  }
};

void expectSameMatch(const game::MatchResult& a, const game::MatchResult& b) {
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.winner, b.winner);
  EXPECT_EQ(a.gameSeconds, b.gameSeconds);
  EXPECT_EQ(a.rounds, b.rounds);
  EXPECT_EQ(a.knockouts, b.knockouts);
  EXPECT_EQ(a.faults.size(), b.faults.size());
}

// Null while the world holds no left fighter, so the hooks below test the pointer before they use
// it.
game::Character* leftFighter(engine::World& world) {
  for (game::Character* fighter : world.findObjectsOfType<game::Character>()) {
    if (fighter->Side == game::Side::Left) return fighter;
  }
  return nullptr;
}

TEST_F(MatchSimulation, ACampaignMatchEndsWithAWinnerInTimeAndNoFaults) {
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  const game::MatchResult result = game::SimulateMatch(assets, setup("classic:1", 7));
  EXPECT_TRUE(result.faults.empty()) << faults(result);
  ASSERT_TRUE(result.winner.has_value());
  EXPECT_GT(result.gameSeconds, 0);
  EXPECT_LE(result.gameSeconds, game::MatchSetup::TimeLimit);
  EXPECT_GE(result.rounds, 1);
  int knockouts = 0;
  for (int n : result.knockouts) knockouts += n;
  EXPECT_EQ(knockouts, result.rounds) << "each round is decided by one counted knockout";
}

TEST_F(MatchSimulation, TheSameSeedPlaysTheSameMatchOnOneThreadAndOnFour) {
  std::vector<game::MatchSetup> setups;
  for (std::uint32_t i = 0; i < 6; ++i) setups.push_back(setup(i % 2 ? "classic:2" : "classic:1", 100 + i));
  const auto alone = game::SimulateMatches(RAGDUEL_ASSETS_DIR, setups, 1);
  const auto together = game::SimulateMatches(RAGDUEL_ASSETS_DIR, setups, 4);
  ASSERT_EQ(alone.size(), setups.size());
  ASSERT_EQ(together.size(), setups.size());
  for (size_t i = 0; i < setups.size(); ++i) {
    SCOPED_TRACE("match " + std::to_string(i));
    expectSameMatch(alone[i], together[i]);
  }
  // Seeds that all played alike would make the comparison above say nothing.
  EXPECT_TRUE(std::any_of(alone.begin(), alone.end(),
                          [&](const game::MatchResult& r) { return r.gameSeconds != alone[0].gameSeconds; }));
}

// A worker that dies mid-match is said, never waited for nor taken for a result.
TEST_F(MatchSimulation, AWorkerThatEndsMidMatchFailsTheRunSayingSo) {
  std::vector<game::MatchSetup> setups{setup("classic:1", 1), setup("classic:1", 2)};
  setups[1].afterFrame = [](engine::World&) { ::_exit(3); };
  try {
    game::SimulateMatches(RAGDUEL_ASSETS_DIR, setups, 2);
    FAIL() << "the run went on without a match's result";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("1 of 2 matches have no result"), std::string::npos) << e.what();
  }
}

// The simulation leaves the camera off because it draws nothing; that is
// only sound while the camera decides nothing of the match.
TEST_F(MatchSimulation, TheFightCameraChangesNoResult) {
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  for (const auto& [level, seed] : {std::pair{"classic:1", 7u}, {"boss:16", 1u}}) {
    SCOPED_TRACE(std::string(level) + " seed " + std::to_string(seed));
    game::MatchSetup watched = setup(level, seed);
    watched.fightCamera = true;
    expectSameMatch(game::SimulateMatch(assets, setup(level, seed)), game::SimulateMatch(assets, watched));
  }
}

TEST_F(MatchSimulation, ABrokenMatchIsReportedWithItsFault) {
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(engine::World&)> breakIt;
    game::MatchFault expected;
  };
  const std::vector<Case> cases{
      {"a body pushed to NaN",
       [](engine::World& w) {
         // The first two seconds play undisturbed. From then on each call sets the velocity again,
         // so one step of the physics cannot undo the damage for good.
         if (auto* f = leftFighter(w); f && w.time().unscaledTime() > 2) f->Rigidbody->setVelocity({NaN, 0});
       },
       game::MatchFault::NotANumber},
      {"a body flung far",
       [](engine::World& w) {
         if (auto* f = leftFighter(w); f && w.time().unscaledTime() > 2) f->Rigidbody->setVelocity({0, 20000});
       },
       game::MatchFault::FlungFar},
      {"a fighter held down",
       [](engine::World& w) {
         if (auto* f = leftFighter(w); f && w.time().unscaledTime() > 2) {
           // Both flags are written on each call, so a revive that starts in between is cancelled
           // again.
           f->IsKnockedOut = true;
           f->IsBeingRevived = false;
         }
       },
       game::MatchFault::NeverRevived},
      {"a match frozen in time",
       [](engine::World& w) { w.time().setTimeScale(0); },
       game::MatchFault::NoEnd},
  };
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::MatchSetup broken = setup("classic:1", 3);
    broken.afterFrame = c.breakIt;
    // The frozen match's scaled time stands still and it must end in NoEnd all the same, so a
    // limit counted in scaled time alone would leave that case running.
    broken.timeLimit = 60;
    const game::MatchResult result = game::SimulateMatch(assets, broken);
    // One break must give one report, not a chain of them. It is an ASSERT because the next lines
    // read the first entry.
    ASSERT_EQ(result.faults.size(), 1u) << faults(result);
    EXPECT_EQ(result.faults[0].fault, c.expected) << faults(result);
    EXPECT_FALSE(result.faults[0].detail.empty());
    EXPECT_FALSE(result.winner.has_value());
  }
}

// What the left fighter did, frame by frame, and the keys held meanwhile.
struct LeftFighterTrace {
  int forward = 0, backward = 0, headbutts = 0, armbreaks = 0;
  bool rightPressed = false, rightReleasedAfter = false;
  bool wasHeadbutting = false, wasArmBreaking = false;

  void record(engine::World& world) {
    const bool right = engine::Input::of(world).isHeld(engine::Key::Right);
    rightReleasedAfter |= rightPressed && !right;
    rightPressed |= right;
    game::Character* fighter = leftFighter(world);
    if (!fighter || !fighter->Movement) return;
    const game::CharacterMovement& m = *fighter->Movement;
    if (m.IsMoving && m.horizontal > 0) ++forward;
    if (m.IsMoving && m.horizontal < 0) ++backward;
    headbutts += m.IsHeadbutting && !wasHeadbutting;
    armbreaks += m.IsArmBreaking && !wasArmBreaking;
    wasHeadbutting = m.IsHeadbutting;
    wasArmBreaking = m.IsArmBreaking;
  }
};

TEST_F(MatchSimulation, EachScriptedStyleSteersTheFighterThroughThePlayersControlsAsNamed) {
  struct Case {
    game::PlayerStyle style;
    std::function<void(const LeftFighterTrace&)> expect;
  };
  const std::vector<Case> cases{
      {game::PlayerStyle::Hold,
       [](const LeftFighterTrace& t) {
         EXPECT_TRUE(t.rightPressed);
         EXPECT_FALSE(t.rightReleasedAfter) << "hold never lets go";
         EXPECT_GT(t.forward, 0);
         EXPECT_EQ(t.backward, 0);
         EXPECT_EQ(t.headbutts + t.armbreaks, 0);
       }},
      {game::PlayerStyle::Rhythm,
       [](const LeftFighterTrace& t) {
         EXPECT_GT(t.forward, 0);
         EXPECT_GT(t.backward, 0);
         EXPECT_EQ(t.headbutts + t.armbreaks, 0) << "a steady beat is no double tap";
       }},
      {game::PlayerStyle::Specials,
       [](const LeftFighterTrace& t) {
         EXPECT_GT(t.forward, 0);
         EXPECT_GT(t.headbutts, 0);
         EXPECT_GT(t.armbreaks, 0);
       }},
  };
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(game::PlayerStyleName(c.style)));
    LeftFighterTrace trace;
    game::MatchSetup scripted = setup("classic:1", 7);
    scripted.playerStyle = c.style;
    scripted.timeLimit = 25;
    scripted.afterFrame = [&trace](engine::World& w) { trace.record(w); };
    const game::MatchResult result = game::SimulateMatch(assets, scripted);
    for (const auto& f : result.faults) EXPECT_EQ(f.fault, game::MatchFault::NoEnd) << faults(result);
    c.expect(trace);
  }
}

TEST(MatchStatistics, PercentilesRunBetweenTheNearestRanks) {
  const std::vector<double> sorted{10, 20, 30, 40, 50};
  struct Case {
    double p, expected;
  };
  // The rank is p * (n - 1), and the value lies in proportion between its two neighbours: 0.1 * 4
  // = 0.4 gives 10 + 0.4 * 10 = 14, and 0.9 * 4 = 3.6 gives 40 + 0.6 * 10 = 46.
  for (const Case c : {Case{0, 10}, Case{0.1, 14}, Case{0.5, 30}, Case{0.9, 46}, Case{1, 50}}) {
    EXPECT_DOUBLE_EQ(game::Percentile(sorted, c.p), c.expected) << "p " << c.p;
  }
  EXPECT_DOUBLE_EQ(game::Percentile(std::vector<double>{7}, 0.9), 7);
  // An empty list has no percentile; NaN keeps it from passing for a length of 0.
  EXPECT_TRUE(std::isnan(game::Percentile({}, 0.5)));
}

TEST(MatchStatistics, ALevelCountsEveryMatchButTimesOnlyTheOnesThatEnded) {
  auto match = [](std::optional<game::Side> winner, double seconds, int rounds, game::KnockoutCause cause) {
    game::MatchResult r;
    r.winner = winner;
    r.gameSeconds = seconds;
    r.rounds = rounds;
    r.knockouts[static_cast<size_t>(cause)] = rounds;
    if (!winner) r.faults.push_back({game::MatchFault::NoEnd, seconds, "no winner"});
    return r;
  };
  const std::vector<game::MatchResult> results{
      match(game::Side::Left, 40, 6, game::KnockoutCause::Jab),
      match(game::Side::Right, 80, 8, game::KnockoutCause::RingOut),
      match(game::Side::Left, 60, 7, game::KnockoutCause::Jab),
      match(std::nullopt, 600, 3, game::KnockoutCause::Headbutt),
  };
  game::LevelChoice level;
  ASSERT_TRUE(game::LevelChoice::parse("midboss:4", level));
  const game::LevelStatistics s = game::Summarise(level, results);
  EXPECT_EQ(s.name, "midboss:4");
  EXPECT_EQ(s.matches, 4);
  EXPECT_EQ(s.ended, 3);
  // Left won two of four matches. Divided by the three that ended, the share would be 2/3.
  EXPECT_DOUBLE_EQ(s.winShare(), 0.5) << "an unfinished match is no win";
  EXPECT_DOUBLE_EQ(s.median, 60) << "the unfinished match's 600 s are no length";
  // The ended lengths in order are 40, 60, 80. Rank 0.1 * 2 = 0.2 gives 40 + 0.2 * 20 = 44, and
  // rank 1.8 gives 60 + 0.8 * 20 = 76.
  EXPECT_DOUBLE_EQ(s.p10, 44);
  EXPECT_DOUBLE_EQ(s.p90, 76);
  // Averaged over all four matches: (6 + 8 + 7 + 3) / 4 = 6. The ended ones alone would give 7.
  EXPECT_DOUBLE_EQ(s.rounds, 6);
  // The two matches booked under Jab add up, 6 + 7. The unfinished match's three knockouts count
  // below as well.
  EXPECT_EQ(s.knockouts[static_cast<size_t>(game::KnockoutCause::Jab)], 13);
  EXPECT_EQ(s.knockouts[static_cast<size_t>(game::KnockoutCause::RingOut)], 8);
  EXPECT_EQ(s.knockouts[static_cast<size_t>(game::KnockoutCause::Headbutt)], 3);
  EXPECT_EQ(s.faultyMatches, 1);
  EXPECT_EQ(s.faults.at("no end"), 1);
}

}  // namespace
