// `ragduel simulate`: whole matches headless on a pool of worker processes, summed up
// per level; the JSON of every match and the balance report with its chart
// (written by balance_report).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <thread>

#include "app/balance_report.h"
#include "app/commands.h"
#include "app/flag_checks.h"
#include "app/match_simulation.h"
#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "game/core/game_settings.h"

namespace ragduel {

namespace {

nlohmann::json matchJson(const game::MatchResult& r) {
  nlohmann::json knockouts = nlohmann::json::object();
  for (size_t c = 0; c < game::KnockoutCauseCount; ++c) knockouts[std::string(game::KnockoutCauseNames[c])] = r.knockouts[c];
  nlohmann::json faults = nlohmann::json::array();
  for (const auto& f : r.faults) {
    faults.push_back({{"kind", game::MatchFaultName(f.fault)}, {"gameSeconds", f.gameSeconds}, {"detail", f.detail}});
  }
  return {{"level", r.level},
          {"seed", r.seed},
          {"winner", r.winner ? nlohmann::json(*r.winner == game::Side::Left ? "left" : "right") : nlohmann::json()},
          {"gameSeconds", r.gameSeconds},
          {"rounds", r.rounds},
          {"knockouts", knockouts},
          {"faults", faults}};
}

// Rounding to whole seconds comes before the split into minutes, so 59.6 prints as 1:00 and not
// 0:60. Negative input shows 0:00, and minutes run on past the hour: 3725 seconds give 62:05.
std::string clock(double seconds) {
  const int s = static_cast<int>(std::lround(std::max(0.0, seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

// On stderr, only on a terminal and once the run has lasted a second.
class ProgressBar {
public:
  // The terminal test is on stderr, where the bar is drawn, so redirecting stdout alone keeps the
  // bar.
  explicit ProgressBar(size_t total) : total_(total), shown_(isatty(STDERR_FILENO)) {}
  void update(size_t done) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // The zero test also guards the division by total_ below.
    if (!shown_ || elapsed < 1 || total_ == 0) return;
    constexpr int Width = 30;
    // Multiplying before dividing keeps the integer result useful: 50 of 200 gives 30 * 50 / 200 =
    // 7 cells. done must not exceed total_, or the count of dashes would go negative.
    const int filled = static_cast<int>(Width * done / total_);
    // Assumes the remaining matches go at the average pace so far: 50 of 200 in 10 s leaves 10 *
    // 150 / 50 = 30 s, shown as 0:30. With none done there is no pace to divide by.
    const std::string left = done ? clock(elapsed * double(total_ - done) / double(done)) : "?";
    std::ostringstream bar;
    bar << '[' << std::string(filled, '#') << std::string(Width - filled, '-') << "] " << done << '/' << total_
        << " matches, " << left << " left";
    if (bar.str() == last_) return;
    last_ = bar.str();
    // The carriage return redraws over the same line, and the escape sequence erases what a longer
    // earlier text left behind it.
    std::cerr << "\r" << last_ << "\033[K" << std::flush;
    drawn_ = true;
  }
  // Wipes the bar so that later output starts on an empty line; if nothing was drawn, nothing is
  // sent.
  ~ProgressBar() {
    if (drawn_) std::cerr << "\r\033[K" << std::flush;
  }

private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  size_t total_;
  bool shown_;
  bool drawn_ = false;
  std::string last_;
};

// The picture of the balance report, beside it.
std::filesystem::path chartPath(const std::filesystem::path& report) {
  std::filesystem::path picture = report;
  return picture.replace_extension(".svg");
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
  std::error_code ignored;  // a folder that cannot be made fails the write below
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::cerr << "cannot write " << path.string() << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int simulate(const CommonOptions& options, const SimulateOptions& sim) {
  // The level lists, read by this thread's own database.
  std::map<game::GameMode, int> listSizes;
  try {
    engine::AssetDatabase assets(options.assetsDir);
    auto& settings = assets.load<game::GameSettings>("settings/game.json");
    for (game::GameMode mode : Modes) listSizes[mode] = static_cast<int>(settings.GetLevels(mode).size());
  } catch (const std::exception& e) {
    std::cerr << "cannot read the level lists: " << e.what() << '\n';
    return 2;
  }

  std::vector<game::LevelChoice> levels;
  auto addList = [&](game::GameMode mode) {
    for (int n = 1; n <= listSizes[mode]; ++n) levels.push_back({mode, n, std::nullopt});
  };
  const bool all = sim.all || (!sim.report.empty() && sim.levels.empty() && sim.modes.empty());
  if (all) {
    for (game::GameMode mode : Modes) addList(mode);
  }
  for (const std::string& name : sim.modes) {
    game::LevelChoice probe;
    if (!game::LevelChoice::parse(name + ":1", probe)) {
      std::cerr << "--mode wants classic, midboss or boss\n";
      return 2;
    }
    if (!all) addList(probe.mode);
  }
  for (const std::string& text : sim.levels) {
    game::LevelChoice choice;
    if (!game::LevelChoice::parse(text, choice)) {
      std::cerr << "--level wants MODE:N with MODE classic, midboss or boss and N from 1, for example classic:3\n";
      return 2;
    }
    if (choice.number > listSizes[choice.mode]) {
      std::cerr << "no level " << text << " (" << modeName(choice.mode) << " has " << listSizes[choice.mode] << ")\n";
      return 2;
    }
    if (!all) levels.push_back(choice);
  }
  if (levels.empty()) {
    std::cerr << "simulate wants --level MODE:N, --mode MODE or --all\n";
    return 2;
  }
  std::vector<game::PlayerStyle> styles;
  for (const std::string& name : sim.playerStyles) {
    const game::PlayerStyle style = *game::ParsePlayerStyle(name);  // the flag's check let only styles through
    if (std::find(styles.begin(), styles.end(), style) == styles.end()) styles.push_back(style);
  }
  if (styles.empty()) styles.push_back(game::PlayerStyle::Computer);
  if (styles.size() * levels.size() * size_t(sim.matches) > SimulateOptions::MostMatchesInARun) {
    std::cerr << "--matches: " << (styles.size() > 1 ? std::to_string(styles.size()) + " player styles of " : "")
              << levels.size() << " levels of " << sim.matches << " matches are more than the "
              << SimulateOptions::MostMatchesInARun << " a run holds\n";
    return 2;
  }
  // Known to be writable before a long run, not after it.
  const std::string chart = sim.report.empty() ? "" : chartPath(sim.report).string();
  for (const auto& [flag, file] : {std::pair{"--json", sim.json}, {"--report", sim.report}, {"--report", chart}}) {
    if (file.empty()) continue;
    if (const std::string problem = unwritableFile(flag, file); !problem.empty()) {
      std::cerr << problem << '\n';
      return 2;
    }
  }

  std::vector<game::MatchSetup> setups;
  for (game::PlayerStyle style : styles) {
    for (const game::LevelChoice& level : levels) {
      for (int m = 0; m < sim.matches; ++m) {
        game::MatchSetup setup;
        setup.level = level;
        setup.seed = sim.seed + static_cast<std::uint32_t>(m);
        setup.playerDifficulty = sim.playerDifficulty;
        setup.playerStyle = style;
        setups.push_back(std::move(setup));
      }
    }
  }
  const int threads = sim.threads > 0 ? sim.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

  engine::log::setMinLevel(engine::LogLevel::Error);  // a thousand matches would otherwise fill the terminal
  const auto start = std::chrono::steady_clock::now();
  std::vector<game::MatchResult> results;
  try {
    ProgressBar bar(setups.size());
    results = game::SimulateMatches(options.assetsDir, setups, threads, [&bar](size_t done) { bar.update(done); });
  } catch (const std::exception& e) {
    std::cerr << "simulate: " << e.what() << '\n';
    return 2;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<StyleRun> runs;
  const size_t perStyle = levels.size() * size_t(sim.matches);
  for (size_t st = 0; st < styles.size(); ++st) {
    StyleRun& run = runs.emplace_back();
    run.style = styles[st];
    for (size_t l = 0; l < levels.size(); ++l) {
      run.levels.push_back(game::Summarise(levels[l], std::span<const game::MatchResult>(results).subspan(
                                                          st * perStyle + l * size_t(sim.matches), size_t(sim.matches))));
    }
  }
  // The computer's run draws the chart and sums the lists up, when it is one of them.
  const auto computerRun =
      std::find_if(runs.begin(), runs.end(), [](const StyleRun& r) { return r.style == game::PlayerStyle::Computer; });
  const StyleRun& charted = computerRun != runs.end() ? *computerRun : runs.front();
  auto styleHeading = [&](const StyleRun& run) {
    return "The left side played by " + std::string(game::PlayerStyleName(run.style)) +
           (run.style == game::PlayerStyle::Computer ? " at difficulty " + fixed(sim.playerDifficulty, 2) : "");
  };
  double gameSeconds = 0;
  int faulty = 0;
  for (const game::MatchResult& r : results) {
    gameSeconds += r.gameSeconds;
    faulty += r.faults.empty() ? 0 : 1;
  }
  for (const StyleRun& run : runs) {
    if (runs.size() > 1) std::cout << styleHeading(run) << ":\n";
    writeTable(std::cout, run.levels, false);
  }
  if (runs.size() > 1) {
    std::cout << "The left side's win share by player style:\n";
    writeStyleTable(std::cout, runs, false);
  }
  std::cout << results.size() << " matches on " << threads << " worker" << (threads == 1 ? "" : "s") << " in "
            << fixed(wall, 2) << " s wall: " << fixed(double(results.size()) / wall, 2) << " matches/s, "
            << fixed(gameSeconds / wall, 0) << "x real time (" << fixed(gameSeconds / wall / threads, 0)
            << "x per worker); " << faulty << " with faults\n";
  for (const game::MatchResult& r : results) {
    for (const auto& f : r.faults) {
      std::cout << "fault: " << r.level << " seed " << r.seed << " at " << fixed(f.gameSeconds, 2)
                << " s: " << game::MatchFaultName(f.fault) << ": " << f.detail << '\n';
    }
  }

  bool written = true;
  if (!sim.json.empty()) {
    nlohmann::json out;
    out["wallSeconds"] = wall;
    out["threads"] = threads;
    out["seed"] = sim.seed;
    out["playerDifficulty"] = sim.playerDifficulty;
    out["matches"] = nlohmann::json::array();
    out["playerStyles"] = nlohmann::json::array();
    for (const StyleRun& run : runs) out["playerStyles"].push_back(game::PlayerStyleName(run.style));
    for (size_t i = 0; i < results.size(); ++i) {
      nlohmann::json match = matchJson(results[i]);
      match["playerStyle"] = game::PlayerStyleName(setups[i].playerStyle);
      out["matches"].push_back(std::move(match));
    }
    written &= writeText(sim.json, out.dump(2) + "\n");
  }
  if (!sim.report.empty()) {
    const std::filesystem::path report = sim.report;
    const std::filesystem::path picture = chart;
    std::ostringstream md;
    std::string styleFlags;
    for (game::PlayerStyle style : styles) styleFlags += " --player-style " + std::string(game::PlayerStyleName(style));
    md << "# Balance\n\n"
       << "Written by `ragduel simulate --matches " << sim.matches << " --seed " << sim.seed
       << " --player-difficulty " << sim.playerDifficulty << styleFlags << " --report " << report.generic_string()
       << "`: " << sim.matches << " matches a level and player style, match M with seed " << sim.seed
       << "+M, the left fighter played by the computer at that difficulty or by a scripted player (hold: the arrow "
       << "towards the opponent held all the time; rhythm: walks in and steps back in a steady beat; specials: walks "
       << "in and double-taps a head-butt or an arm-break in reach); " << results.size() << " matches in "
       << fixed(wall, 1) << " s of wall time on " << threads << " workers (" << fixed(gameSeconds / wall, 0)
       << "x real time). Lengths are game seconds of the matches that ended; knockouts are the ones that "
       << "decided a round; " << faulty << " matches had faults.\n\n"
       << "![Win share and match length along each campaign list](" << picture.filename().generic_string()
       << ")\n\n"
       << "## Each list\n\n" << styleHeading(charted) << "; the shares are the right side's, the computer's.\n\n";
    writeListSummary(md, charted.levels, true);
    if (runs.size() > 1) {
      md << "\n## Player styles\n\nThe left side's win share.\n\n";
      writeStyleTable(md, runs, true);
    }
    for (const StyleRun& run : runs) {
      md << "\n## " << styleHeading(run) << "\n\n";
      writeTable(md, run.levels, true);
    }
    written &= writeText(report, md.str());
    written &= writeText(picture, balanceChart(charted.levels));
  }
  if (faulty > 0) return 1;
  return written ? 0 : 2;
}

}  // namespace ragduel
