#include "app/balance_report.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

namespace ragduel {

namespace {

// Joins the counts and their kinds in the order the container yields them: two of kind a and one
// of kind b give "2 a, 1 b". The comma goes before an item only once text holds something, so none
// leads or trails.
std::string faultText(const game::LevelStatistics& s) {
  if (s.faults.empty()) return "0";
  std::string text;
  for (const auto& [kind, n] : s.faults) text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
  return text;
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
  // An empty list adds nothing, so callers need not check whether a series had data.
  void polyline(const std::vector<std::pair<double, double>>& points, const char* stroke, double w) {
    if (points.empty()) return;
    body_ << "<polyline fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"" << w << "\" points=\"";
    for (const auto& [x, y] : points) body_ << x << ',' << y << ' ';
    body_ << "\"/>\n";
  }
  // Fewer than three points enclose no area, so they are skipped. A band over a single level has
  // just two points and ends here.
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
  // Only here does the body get its root element, so the shapes can be added first and in any
  // number. SVG paints in document order: the white background lies under everything, and a later
  // call covers an earlier one.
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

}  // namespace

const char* modeName(game::GameMode mode) {
  switch (mode) {
    case game::GameMode::Classic: return "classic";
    case game::GameMode::Midboss: return "midboss";
    case game::GameMode::Boss: return "boss";
  }
  // Reached only by a value outside the three enumerators; with no default in the switch, a
  // compiler can still warn when a new mode is not handled.
  return "?";
}

// Rounds to the digits asked for, so 12.34 with one digit gives "12.3". The manipulator needs its
// std:: prefix, since plain `fixed` names this function here.
std::string fixed(double value, int digits) {
  if (std::isnan(value)) return "-";
  std::ostringstream out;
  out << std::fixed << std::setprecision(digits) << value;
  return out.str();
}

namespace {

// Markdown for the report, aligned columns for the terminal (the first and last left-aligned).
void writeRows(std::ostream& out, const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
               bool markdown) {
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

std::string percent(double share) { return fixed(100 * share, 0) + "%"; }

}  // namespace

void writeTable(std::ostream& out, const std::vector<game::LevelStatistics>& levels, bool markdown) {
  std::vector<std::string> head{"level", "matches", "left wins", "p10 s", "median s", "p90 s", "rounds"};
  for (std::string_view cause : game::KnockoutCauseNames) head.emplace_back(cause);
  head.emplace_back("faults");
  std::vector<std::vector<std::string>> rows;
  for (const game::LevelStatistics& s : levels) {
    std::vector<std::string> row{s.name, std::to_string(s.matches), s.matches ? percent(s.winShare()) : "-",
                                 fixed(s.p10, 1), fixed(s.median, 1), fixed(s.p90, 1), fixed(s.rounds, 1)};
    for (int n : s.knockouts) row.push_back(std::to_string(n));
    row.push_back(faultText(s));
    rows.push_back(std::move(row));
  }
  writeRows(out, head, rows, markdown);
}

void writeStyleTable(std::ostream& out, const std::vector<StyleRun>& runs, bool markdown) {
  if (runs.empty()) return;
  std::vector<std::string> head{"level"};
  for (const StyleRun& run : runs) head.emplace_back(game::PlayerStyleName(run.style));
  std::vector<std::vector<std::string>> rows;
  for (size_t l = 0; l < runs[0].levels.size(); ++l) {
    std::vector<std::string> row{runs[0].levels[l].name};
    for (const StyleRun& run : runs) row.push_back(percent(run.levels[l].winShare()));
    rows.push_back(std::move(row));
  }
  writeRows(out, head, rows, markdown);
}

void writeListSummary(std::ostream& out, const std::vector<game::LevelStatistics>& levels, bool markdown) {
  const std::vector<std::string> head{"list", "first", "highest", "largest drop", "ring-outs at most", "medians s"};
  std::vector<std::vector<std::string>> rows;
  for (game::GameMode mode : Modes) {
    std::vector<const game::LevelStatistics*> list;
    for (const game::LevelStatistics& s : levels) {
      if (s.level.mode == mode) list.push_back(&s);
    }
    if (list.empty()) continue;
    double highest = 0, drop = 0, ringOuts = 0, shortest = INFINITY, longest = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      const double share = list[i]->rightWinShare();
      highest = std::max(highest, share);
      if (i > 0) drop = std::max(drop, list[i - 1]->rightWinShare() - share);
      if (!std::isnan(list[i]->ringOutShare())) ringOuts = std::max(ringOuts, list[i]->ringOutShare());
      if (!std::isnan(list[i]->median)) {
        shortest = std::min(shortest, list[i]->median);
        longest = std::max(longest, list[i]->median);
      }
    }
    rows.push_back({modeName(mode), percent(list[0]->rightWinShare()), percent(highest), fixed(100 * drop, 0) + " points",
                    percent(ringOuts),
                    std::isinf(shortest) ? "-" : fixed(shortest, 1) + " to " + fixed(longest, 1)});
  }
  writeRows(out, head, rows, markdown);
}

// Per campaign list a panel: the left side's win share (blue, left axis) and
// the match length (red median within its 10th-90th percentile band, right axis).
std::string balanceChart(const std::vector<game::LevelStatistics>& levels) {
  constexpr double W = 820, PanelH = 230, Left = 60, Right = 60, Top = 40, Bottom = 40;
  // Keeps the order of Modes and drops modes without levels, so no empty panel is drawn. With no
  // levels at all the picture is just the title strip, 30 high.
  std::vector<game::GameMode> lists;
  for (game::GameMode mode : Modes) {
    if (std::any_of(levels.begin(), levels.end(), [mode](const game::LevelStatistics& s) { return s.level.mode == mode; })) {
      lists.push_back(mode);
    }
  }
  Svg svg(W, 30 + PanelH * double(lists.size()));
  svg.text(Left, 20, "Left side's win share (blue, left axis) and match length in game seconds (red: median, band "
                     "10th to 90th percentile, right axis)", 12);
  // One time scale for all panels, so their lengths can be compared. It rounds up to a full ten
  // and is at least 10: a longest p90 of 43.2 gives 50.
  double maxLength = 10;
  for (const game::LevelStatistics& s : levels) {
    if (!std::isnan(s.p90)) maxLength = std::max(maxLength, s.p90);
  }
  maxLength = std::ceil(maxLength / 10) * 10;
  for (size_t p = 0; p < lists.size(); ++p) {
    // Pointers into `levels`, which stays unchanged throughout. They keep its order, and the lines
    // below join the points in that order.
    std::vector<const game::LevelStatistics*> list;
    for (const game::LevelStatistics& s : levels) {
      if (s.level.mode == lists[p]) list.push_back(&s);
    }
    // The plot area inside the panel's margins: 700 wide and 150 high, with the first panel's top
    // edge at 30 + 40 = 70.
    const double y0 = 30 + PanelH * double(p) + Top, h = PanelH - Top - Bottom, x0 = Left, w = W - Left - Right;
    int lastNumber = 1;
    for (const game::LevelStatistics* s : list) lastNumber = std::max(lastNumber, s->level.number);
    // Spreads levels 1 to lastNumber over the full width: of 11 levels, number 6 lies at 60 + 700
    // * 5 / 10 = 410. A lone level 1 goes in the middle, which also avoids dividing by zero.
    auto x = [&](int number) { return lastNumber == 1 ? x0 + w / 2 : x0 + w * (number - 1) / double(lastNumber - 1); };
    // SVG's y grows downwards, so both scales are flipped: a share of 1 lies on the top edge and 0
    // on the bottom edge.
    auto yShare = [&](double share) { return y0 + h * (1 - share); };
    auto yLength = [&](double seconds) { return y0 + h * (1 - seconds / maxLength); };

    svg.text(x0, y0 - 10, modeName(lists[p]), 13, "start", "#000");
    svg.rect(x0, y0, w, h, "none", "#999");
    // Five grid lines serve both axes, counted from the top: with maxLength 40 they read 100% and
    // 40 s, 75% and 30 s, down to 0. The middle one, an even share, is dashed.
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
    // Walks the list backwards so that the outline runs along p90 to the right and returns along
    // p10 to the left. In forward order the edges would cross and the band would fold over itself.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (!std::isnan((*it)->p10)) band.emplace_back(x((*it)->level.number), yLength((*it)->p10));
    }
    upper.insert(upper.end(), band.begin(), band.end());
    svg.polygon(upper, "#c0392b", 0.15);
    for (const game::LevelStatistics* s : list) {
      if (!std::isnan(s->median)) median.emplace_back(x(s->level.number), yLength(s->median));
      // A level without matches gets no point, and the line joins its neighbours directly.
      if (s->matches) share.emplace_back(x(s->level.number), yShare(s->winShare()));
    }
    // Drawn after the grid and the band so that the lines stay visible, with the dots last.
    svg.polyline(median, "#c0392b", 2);
    svg.polyline(share, "#2a5db0", 2);
    for (const auto& [px, py] : share) svg.circle(px, py, 3, "#2a5db0");
  }
  return svg.str();
}

}  // namespace ragduel
