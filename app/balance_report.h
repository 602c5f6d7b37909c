#pragma once
// How a simulated run is written down: the table of levels (for the terminal
// and as markdown) and the chart of win share and match length along each
// campaign list, an SVG drawn here.

#include <ostream>
#include <string>
#include <vector>

#include "app/match_simulation.h"
#include "game/types/game_types.h"

namespace ragduel {

inline constexpr game::GameMode Modes[] = {game::GameMode::Classic, game::GameMode::Midboss, game::GameMode::Boss};

// "classic", "midboss", "boss", as the command line names them.
const char* modeName(game::GameMode mode);
// The value with `digits` decimals; "-" for none (NaN).
std::string fixed(double value, int digits);
// The levels of one player style, in the order they were asked for.
struct StyleRun {
  game::PlayerStyle style = game::PlayerStyle::Computer;
  std::vector<game::LevelStatistics> levels;
};

// Tables in markdown for the report, aligned columns for the terminal.
// A row per level.
void writeTable(std::ostream& out, const std::vector<game::LevelStatistics>& levels, bool markdown);
// A row per level, a column per style: the left side's win share.
void writeStyleTable(std::ostream& out, const std::vector<StyleRun>& runs, bool markdown);
// A row per list, of the right side's (the computer's) win share: on the first
// level, the highest, the largest fall from a level to the next; the largest
// share of rounds decided by a ring-out; the range of median lengths.
void writeListSummary(std::ostream& out, const std::vector<game::LevelStatistics>& levels, bool markdown);
std::string balanceChart(const std::vector<game::LevelStatistics>& levels);

}  // namespace ragduel
