#pragma once
// Whole matches played headless and as fast as the machine allows: each in a
// world of its own (no window, no drawing, no sound device, a throwaway data
// folder), the left fighter steered by the computer's controller or a scripted
// player, watched every frame for faults. Same seed, same match, in whichever worker.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player_styles.h"
#include "engine/core/world.h"
#include "game/core/level_start.h"
#include "game/fighter/knockout_cause.h"
#include "game/types/game_types.h"

namespace engine {
class AssetDatabase;
}

namespace game {

enum class MatchFault { NotANumber, FlungFar, NeverRevived, NoEnd, NoStart };
std::string_view MatchFaultName(MatchFault fault);

struct MatchFaultReport {
  MatchFault fault = MatchFault::NoEnd;
  double gameSeconds = 0;  // into the match
  std::string detail;
};

struct MatchSetup {
  static constexpr float TypicalNewPlayerDifficulty = 1.0f;
  static constexpr double FrameSeconds = 0.02;  // one physics step a frame
  static constexpr double TimeLimit = 600;      // game seconds a match may take
  static constexpr double ReviveLimit = 15;     // game seconds a fighter may stay down
  static constexpr float FarDistance = 60;      // a fighter's body from the origin

  LevelChoice level;
  std::uint32_t seed = 1;
  float playerDifficulty = TypicalNewPlayerDifficulty;  // of the computer style
  PlayerStyle playerStyle = PlayerStyle::Computer;
  double timeLimit = TimeLimit;
  // Nothing is drawn, so the fight camera is off unless asked for (its own tests).
  bool fightCamera = false;
  // After every frame, before the fault scan (tests break things here).
  std::function<void(engine::World&)> afterFrame;
};

// Game seconds are the clock the player waits on: unscaled time from the
// moment the level is in place, slow motion counted as it is seen.
struct MatchResult {
  std::string level;  // "classic:3"
  std::uint32_t seed = 0;
  std::optional<Side> winner;  // none when the match did not end
  double gameSeconds = 0;
  int rounds = 0;
  std::array<int, KnockoutCauseCount> knockouts{};  // the round-deciding ones, by cause
  std::vector<MatchFaultReport> faults;  // the first fault ends the match
};

std::string LevelName(const LevelChoice& level);

// What the matches of one level add up to.
struct LevelStatistics {
  LevelChoice level;
  std::string name;
  int matches = 0, ended = 0, leftWins = 0;
  double p10 = 0, median = 0, p90 = 0;  // game seconds of the matches that ended; NaN when none did
  double rounds = 0;                    // per match
  std::array<int, KnockoutCauseCount> knockouts{};
  std::map<std::string, int> faults;  // by name of the fault
  int faultyMatches = 0;

  double winShare() const;  // of all matches, an unfinished one counting as no win; NaN for none
  double rightWinShare() const;  // the same for the right side
  double ringOutShare() const;   // of the rounds decided; NaN for none
};
LevelStatistics Summarise(const LevelChoice& level, std::span<const MatchResult> results);

// Linear between the nearest ranks of sorted values (p from 0 to 1); NaN for none.
double Percentile(std::span<const double> sorted, double p);

// One match in a world of its own; `assets` is used by this call alone meanwhile.
MatchResult SimulateMatch(engine::AssetDatabase& assets, const MatchSetup& setup);

// Every setup played by `workers` processes forked from this one, each with
// its own asset database (match_workers.cpp says why not threads); the
// results in the order of the setups. `progress` is called on the calling
// thread with the count done, at least ten times a second and once at the
// end. Throws std::runtime_error when a worker cannot start or ends early.
// A setup's `afterFrame` runs in the worker, so what it changes stays there.
std::vector<MatchResult> SimulateMatches(const std::filesystem::path& assetsDir, const std::vector<MatchSetup>& setups,
                                         int workers, const std::function<void(size_t done)>& progress = {});

}  // namespace game
