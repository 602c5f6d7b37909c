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
// A row per level; markdown for the report, aligned columns for the terminal.
void writeTable(std::ostream& out, const std::vector<game::LevelStatistics>& levels, bool markdown);
std::string balanceChart(const std::vector<game::LevelStatistics>& levels);

}  // namespace ragduel
