// `ragduel simulate`: whole matches headless on a pool of threads, summed up
// per level; the JSON of every match and the balance report with its chart.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <thread>

#include "app/commands.h"
#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "game/core/game_settings.h"
#include "game/core/match_simulation.h"

namespace ragduel {

namespace {

constexpr game::GameMode Modes[] = {game::GameMode::Classic, game::GameMode::Midboss, game::GameMode::Boss};

const char* modeName(game::GameMode mode) {
  switch (mode) {
    case game::GameMode::Classic: return "classic";
    case game::GameMode::Midboss: return "midboss";
    case game::GameMode::Boss: return "boss";
  }
  return "?";
}

std::string fixed(double value, int digits) {
  if (std::isnan(value)) return "-";
  std::ostringstream out;
  out << std::fixed << std::setprecision(digits) << value;
  return out.str();
}

std::string faultText(const game::LevelStatistics& s) {
  if (s.faults.empty()) return "0";
  std::string text;
  for (const auto& [kind, n] : s.faults) text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
  return text;
}

// One table for the terminal and the report: a row per level.
void writeTable(std::ostream& out, const std::vector<game::LevelStatistics>& levels, bool markdown) {
  std::vector<std::string> head{"level", "matches", "left wins", "p10 s", "median s", "p90 s", "rounds"};
  for (std::string_view cause : game::KnockoutCauseNames) head.emplace_back(cause);
  head.emplace_back("faults");
  std::vector<std::vector<std::string>> rows;
  for (const game::LevelStatistics& s : levels) {
    std::vector<std::string> row{s.name, std::to_string(s.matches),
                                 s.matches ? fixed(100 * s.winShare(), 0) + "%" : "-", fixed(s.p10, 1),
                                 fixed(s.median, 1), fixed(s.p90, 1), fixed(s.rounds, 1)};
    for (int n : s.knockouts) row.push_back(std::to_string(n));
    row.push_back(faultText(s));
    rows.push_back(std::move(row));
  }
  if (markdown) {
    auto line = [&out](const std::vector<std::string>& cells) {
      out << '|';
      for (const std::string& c : cells) out << ' ' << c << " |";
      out << '\n';
    };
    line(head);
    out << '|';
    for (size_t i = 0; i < head.size(); ++i) out << (i == 0 ? "---|" : "---:|");
    out << '\n';
    for (const auto& row : rows) line(row);
    return;
  }
  std::vector<size_t> width(head.size());
  for (size_t i = 0; i < head.size(); ++i) width[i] = head[i].size();
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  auto line = [&](const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i == 0 || i + 1 == cells.size()) {
        out << std::left << std::setw(int(width[i])) << cells[i];
      } else {
        out << std::right << std::setw(int(width[i])) << cells[i];
      }
      out << (i + 1 == cells.size() ? "\n" : "  ");
    }
  };
  line(head);
  for (const auto& row : rows) line(row);
}

// A small SVG writer: the shapes the chart needs, nothing more.
class Svg {
public:
  Svg(double width, double height) : width_(width), height_(height) {}
  void line(double x1, double y1, double x2, double y2, const char* stroke, double w = 1, const char* dash = nullptr) {
    body_ << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2 << "\" stroke=\""
          << stroke << "\" stroke-width=\"" << w << '"';
    if (dash) body_ << " stroke-dasharray=\"" << dash << '"';
    body_ << "/>\n";
  }
  void polyline(const std::vector<std::pair<double, double>>& points, const char* stroke, double w) {
    if (points.empty()) return;
    body_ << "<polyline fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"" << w << "\" points=\"";
    for (const auto& [x, y] : points) body_ << x << ',' << y << ' ';
    body_ << "\"/>\n";
  }
  void polygon(const std::vector<std::pair<double, double>>& points, const char* fill, double opacity) {
    if (points.size() < 3) return;
    body_ << "<polygon fill=\"" << fill << "\" fill-opacity=\"" << opacity << "\" stroke=\"none\" points=\"";
    for (const auto& [x, y] : points) body_ << x << ',' << y << ' ';
    body_ << "\"/>\n";
  }
  void circle(double x, double y, double r, const char* fill) {
    body_ << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"" << fill << "\"/>\n";
  }
  void rect(double x, double y, double w, double h, const char* fill, const char* stroke = "none") {
    body_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
          << "\" stroke=\"" << stroke << "\"/>\n";
  }
  void text(double x, double y, const std::string& what, double size = 11, const char* anchor = "start",
            const char* fill = "#333") {
    body_ << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"" << size << "\" text-anchor=\"" << anchor
          << "\" fill=\"" << fill << "\" font-family=\"sans-serif\">" << what << "</text>\n";
  }
  std::string str() const {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width_ << "\" height=\"" << height_
        << "\" viewBox=\"0 0 " << width_ << ' ' << height_ << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << body_.str() << "</svg>\n";
    return out.str();
  }

private:
  double width_, height_;
  std::ostringstream body_;
};

// Per campaign list a panel: the left side's win share (blue, left axis) and
// the match length (red median within its 10th-90th percentile band, right axis).
std::string chart(const std::vector<game::LevelStatistics>& levels) {
  constexpr double W = 820, PanelH = 230, Left = 60, Right = 60, Top = 40, Bottom = 40;
  std::vector<game::GameMode> lists;
  for (game::GameMode mode : Modes) {
    if (std::any_of(levels.begin(), levels.end(), [mode](const game::LevelStatistics& s) { return s.level.mode == mode; })) {
      lists.push_back(mode);
    }
  }
  Svg svg(W, 30 + PanelH * double(lists.size()));
  svg.text(Left, 20, "Left side's win share (blue, left axis) and match length in game seconds (red: median, band "
                     "10th to 90th percentile, right axis)", 12);
  double maxLength = 10;
  for (const game::LevelStatistics& s : levels) {
    if (!std::isnan(s.p90)) maxLength = std::max(maxLength, s.p90);
  }
  maxLength = std::ceil(maxLength / 10) * 10;
  for (size_t p = 0; p < lists.size(); ++p) {
    std::vector<const game::LevelStatistics*> list;
    for (const game::LevelStatistics& s : levels) {
      if (s.level.mode == lists[p]) list.push_back(&s);
    }
    const double y0 = 30 + PanelH * double(p) + Top, h = PanelH - Top - Bottom, x0 = Left, w = W - Left - Right;
    int lastNumber = 1;
    for (const game::LevelStatistics* s : list) lastNumber = std::max(lastNumber, s->level.number);
    auto x = [&](int number) { return lastNumber == 1 ? x0 + w / 2 : x0 + w * (number - 1) / double(lastNumber - 1); };
    auto yShare = [&](double share) { return y0 + h * (1 - share); };
    auto yLength = [&](double seconds) { return y0 + h * (1 - seconds / maxLength); };

    svg.text(x0, y0 - 10, modeName(lists[p]), 13, "start", "#000");
    svg.rect(x0, y0, w, h, "none", "#999");
    for (int q = 0; q <= 4; ++q) {
      const double y = y0 + h * q / 4.0;
      svg.line(x0, y, x0 + w, y, "#ddd", 1, q == 2 ? "4,3" : nullptr);
      svg.text(x0 - 6, y + 4, std::to_string(100 - 25 * q) + "%", 10, "end", "#2a5db0");
      svg.text(x0 + w + 6, y + 4, fixed(maxLength * (4 - q) / 4.0, 0) + " s", 10, "start", "#c0392b");
    }
    for (const game::LevelStatistics* s : list) svg.text(x(s->level.number), y0 + h + 14, std::to_string(s->level.number), 10, "middle");
    svg.text(x0 + w / 2, y0 + h + 30, "level", 10, "middle");

    std::vector<std::pair<double, double>> band, upper, median, share;
    for (const game::LevelStatistics* s : list) {
      if (!std::isnan(s->p90)) upper.emplace_back(x(s->level.number), yLength(s->p90));
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (!std::isnan((*it)->p10)) band.emplace_back(x((*it)->level.number), yLength((*it)->p10));
    }
    upper.insert(upper.end(), band.begin(), band.end());
    svg.polygon(upper, "#c0392b", 0.15);
    for (const game::LevelStatistics* s : list) {
      if (!std::isnan(s->median)) median.emplace_back(x(s->level.number), yLength(s->median));
      if (s->matches) share.emplace_back(x(s->level.number), yShare(s->winShare()));
    }
    svg.polyline(median, "#c0392b", 2);
    svg.polyline(share, "#2a5db0", 2);
    for (const auto& [px, py] : share) svg.circle(px, py, 3, "#2a5db0");
  }
  return svg.str();
}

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

std::string clock(double seconds) {
  const int s = static_cast<int>(std::lround(std::max(0.0, seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

// On stderr, only on a terminal and once the run has lasted a second.
class ProgressBar {
public:
  explicit ProgressBar(size_t total) : total_(total), shown_(isatty(STDERR_FILENO)) {}
  void update(size_t done) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (!shown_ || elapsed < 1 || total_ == 0) return;
    constexpr int Width = 30;
    const int filled = static_cast<int>(Width * done / total_);
    const std::string left = done ? clock(elapsed * double(total_ - done) / double(done)) : "?";
    std::ostringstream bar;
    bar << '[' << std::string(filled, '#') << std::string(Width - filled, '-') << "] " << done << '/' << total_
        << " matches, " << left << " left";
    if (bar.str() == last_) return;
    last_ = bar.str();
    std::cerr << "\r" << last_ << "\033[K" << std::flush;
    drawn_ = true;
  }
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

bool writeText(const std::filesystem::path& path, const std::string& text) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::cerr << "cannot write " << path.string() << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int simulate(const CommonOptions& options, const SimulateOptions& sim) {
  if (sim.matches < 1) {
    std::cerr << "--matches wants 1 or more\n";
    return 2;
  }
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

  std::vector<game::MatchSetup> setups;
  for (const game::LevelChoice& level : levels) {
    for (int m = 0; m < sim.matches; ++m) {
      game::MatchSetup setup;
      setup.level = level;
      setup.seed = sim.seed + static_cast<std::uint32_t>(m);
      setup.playerDifficulty = sim.playerDifficulty;
      setups.push_back(std::move(setup));
    }
  }
  const int threads = sim.threads > 0 ? sim.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

  engine::log::setMinLevel(engine::LogLevel::Error);  // a thousand matches would otherwise fill the terminal
  const auto start = std::chrono::steady_clock::now();
  std::vector<game::MatchResult> results;
  {
    ProgressBar bar(setups.size());
    results = game::SimulateMatches(options.assetsDir, setups, threads, [&bar](size_t done) { bar.update(done); });
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<game::LevelStatistics> summaries;
  for (size_t l = 0; l < levels.size(); ++l) {
    summaries.push_back(game::Summarise(
        levels[l], std::span<const game::MatchResult>(results).subspan(l * size_t(sim.matches), size_t(sim.matches))));
  }
  double gameSeconds = 0;
  int faulty = 0;
  for (const game::MatchResult& r : results) {
    gameSeconds += r.gameSeconds;
    faulty += r.faults.empty() ? 0 : 1;
  }
  writeTable(std::cout, summaries, false);
  std::cout << results.size() << " matches on " << threads << " thread" << (threads == 1 ? "" : "s") << " in "
            << fixed(wall, 2) << " s wall: " << fixed(double(results.size()) / wall, 2) << " matches/s, "
            << fixed(gameSeconds / wall, 0) << "x real time (" << fixed(gameSeconds / wall / threads, 0)
            << "x per thread); " << faulty << " with faults\n";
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
    for (const game::MatchResult& r : results) out["matches"].push_back(matchJson(r));
    written &= writeText(sim.json, out.dump(2) + "\n");
  }
  if (!sim.report.empty()) {
    const std::filesystem::path report = sim.report;
    std::filesystem::path picture = report;
    picture.replace_extension(".svg");
    std::ostringstream md;
    md << "# Balance\n\n"
       << "Written by `ragduel simulate --matches " << sim.matches << " --seed " << sim.seed
       << " --player-difficulty " << sim.playerDifficulty << " --report " << report.generic_string() << "`: "
       << sim.matches << " matches a level, match M with seed " << sim.seed
       << "+M, the left fighter played by the computer at that difficulty; " << results.size() << " matches in "
       << fixed(wall, 1) << " s of wall time on " << threads << " threads (" << fixed(gameSeconds / wall, 0)
       << "x real time). Lengths are game seconds of the matches that ended; knockouts are the ones that "
       << "decided a round; " << faulty << " matches had faults.\n\n"
       << "![Win share and match length along each campaign list](" << picture.filename().generic_string()
       << ")\n\n";
    writeTable(md, summaries, true);
    written &= writeText(report, md.str());
    written &= writeText(picture, chart(summaries));
  }
  if (faulty > 0) return 1;
  return written ? 0 : 2;
}

}  // namespace ragduel
