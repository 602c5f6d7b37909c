#include "engine/draw/svg_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A piece of hostile text short enough for a message.
std::string shown(std::string_view text) {
  constexpr std::size_t Longest = 24;
  return text.size() <= Longest ? std::string(text) : std::string(text.substr(0, Longest)) + "...";
}

// A limit or a bound as a person writes it: 100000, 0.01, 2.5e+07.
std::string plain(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Whether a number starts at `at`: a sign, a point and a digit, as the decoder's readers take one.
bool startsNumber(std::string_view s, std::size_t at) {
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
  if (at < s.size() && s[at] == '.') ++at;
  return at < s.size() && isDigit(s[at]);
}

struct Number {
  std::size_t end = 0;  // one past its last character
  double value = 0;     // ±HUGE_VAL beyond a double
};

// Reads the number that starts at `at`: sign, digits, fraction, exponent. The
// value is made here (no from_chars for doubles in the browser's library, no
// locale): its first 18 digits times a power of ten, within a double's error.
Number readNumber(std::string_view s, std::size_t at) {
  constexpr int KeptDigits = 18;
  std::size_t i = at;
  const bool negative = s[i] == '-';
  if (s[i] == '+' || s[i] == '-') ++i;
  unsigned long long digits = 0;
  int kept = 0;
  long long exponent = 0;
  auto digit = [&](char c, bool fraction) {
    if (kept == KeptDigits) {
      if (!fraction) ++exponent;  // a dropped digit before the point still counts tenfold
      return;
    }
    digits = digits * 10 + static_cast<unsigned>(c - '0');
    if (digits != 0) ++kept;
    if (fraction) --exponent;
  };
  for (; i < s.size() && isDigit(s[i]); ++i) digit(s[i], false);
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && isDigit(s[i]); ++i) digit(s[i], true);
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && isDigit(s[j])) {
      long long written = 0;
      for (; j < s.size() && isDigit(s[j]); ++j) written = std::min(written * 10 + (s[j] - '0'), 1'000'000'000LL);
      exponent += negativeExponent ? -written : written;
      i = j;
    }
  }
  double value = 0;
  if (digits != 0) {
    const long long order = kept - 1 + exponent;  // the power of ten of the first digit
    value = order > 308 ? HUGE_VAL : order < -330 ? 0 : static_cast<double>(digits) * std::pow(10.0, exponent);
  }
  return {i, negative ? -value : value};
}

// Every number in a value, wherever one of the decoder's readers could meet
// it; `count` grows by how many there are.
std::optional<std::string> numberProblem(std::string_view value, std::size_t& count) {
  for (std::size_t i = 0; i < value.size();) {
    if (value[i] == '#') {  // a colour or a reference: hex digits or a name, never a number
      for (++i; i < value.size() && isAlnum(value[i]);) ++i;
    } else if (startsNumber(value, i)) {
      const Number n = readNumber(value, i);
      const std::string_view text = value.substr(i, n.end - i);
      if (text.size() > MaxSvgNumberChars) {
        return "a number of " + std::to_string(text.size()) + " characters (" + shown(text) +
               "); the decoder reads no more than " + std::to_string(MaxSvgNumberChars);
      }
      if (!(std::abs(n.value) <= MaxSvgNumber)) {
        return "the number " + std::string(text) + " is beyond ±" + plain(MaxSvgNumber);
      }
      ++count;
      i = n.end;
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

// How much a transform list may stretch what it applies to (a bound of its
// matrix's norm), or why the decoder cannot take it (a missing argument is
// read from uninitialised memory there).
struct Stretch {
  double factor = 1;
  std::optional<std::string> problem;
};

Stretch transformStretch(std::string_view value) {
  static constexpr std::string_view names[] = {"matrix", "translate", "scale", "rotate", "skewX", "skewY"};
  Stretch stretch;
  std::size_t i = 0;
  auto skipSeparators = [&] {
    while (i < value.size() && (isSpace(value[i]) || value[i] == ',')) ++i;
  };
  for (skipSeparators(); i < value.size() && !stretch.problem; skipSeparators()) {
    const std::string_view rest = value.substr(i);
    const auto name =
        std::find_if(std::begin(names), std::end(names), [&](std::string_view n) { return rest.starts_with(n); });
    if (name == std::end(names)) {
      stretch.problem = "expected matrix, translate, scale, rotate, skewX or skewY at \"" + shown(rest) + "\"";
      break;
    }
    i += name->size();
    while (i < value.size() && isSpace(value[i])) ++i;
    if (i == value.size() || value[i] != '(') {
      stretch.problem = "expected '(' after " + std::string(*name);
      break;
    }
    ++i;
    std::vector<double> args;
    for (skipSeparators(); i < value.size() && value[i] != ')'; skipSeparators()) {
      if (!startsNumber(value, i)) break;
      const Number n = readNumber(value, i);
      args.push_back(n.value);
      i = n.end;
    }
    if (i == value.size() || value[i] != ')') {
      stretch.problem = std::string(*name) + "( holds something other than numbers, or is not closed";
      break;
    }
    ++i;
    const std::size_t count = args.size();
    const bool fits = *name == "matrix"                        ? count == 6
                      : *name == "translate" || *name == "scale" ? count == 1 || count == 2
                      : *name == "rotate"                        ? count == 1 || count == 3
                                                                 : count == 1;
    if (!fits) {
      stretch.problem = std::string(*name) + " cannot take " + std::to_string(count) + " numbers";
      break;
    }
    double factor = 1;  // translations and rotations keep lengths
    if (*name == "matrix") {
      factor = std::sqrt(args[0] * args[0] + args[1] * args[1] + args[2] * args[2] + args[3] * args[3]);
    } else if (*name == "scale") {
      factor = std::max(std::abs(args[0]), std::abs(args.back()));
    } else if (name->starts_with("skew")) {
      // In float, as the decoder turns the angle: near a right angle the tangent is large but finite.
      const float radians = static_cast<float>(args[0]) / 180.0f * 3.14159265358979323846f;
      factor = 1 + std::abs(std::tan(static_cast<double>(radians)));
    }
    // Below one counts as one: a shrink in one branch must not excuse a stretch in another.
    stretch.factor *= std::max(1.0, factor);
  }
  return stretch;
}

struct Attribute {
  std::string_view name, value;
};

// Values the decoder reads as names only.
bool holdsNamesOnly(std::string_view attribute) {
  return attribute == "id" || attribute == "class" || attribute == "href" ||
         attribute.find(':') != std::string_view::npos;  // xmlns:, xlink:, an editor's own
}

class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text) {}

  SvgCheck run() {
    if (text_.size() > MaxSvgBytes) {
      fail("", "", "the file holds " + std::to_string(text_.size()) + " bytes; a picture may hold " +
                       std::to_string(MaxSvgBytes));
    } else if (text_.find('\0') != std::string_view::npos) {
      fail("", "", "the file holds a zero byte; an SVG is text");
    }
    // The decoder's split: a tag runs from '<' to the next '>', quotes or not.
    for (std::size_t at = 0; !result_.problem;) {
      const std::size_t open = text_.find('<', at);
      if (open == std::string_view::npos) break;
      const std::size_t close = text_.find('>', open + 1);
      if (close == std::string_view::npos) break;  // never closed: the decoder reads no element there
      tag(text_.substr(open + 1, close - open - 1));
      at = close + 1;
    }
    if (!result_.problem && svgElements_ == 0) fail("", "", "no <svg> element");
    if (!result_.problem && !hasViewBox_) {
      fail("", "", "an SVG picture needs a viewBox on its <svg> element (its origin is the pivot)");
    }
    return result_;
  }

private:
  static constexpr std::size_t MaxAttributes = 100;  // the decoder stops reading a tag after 126

  void fail(std::string element, std::string attribute, std::string reason) {
    if (!result_.problem) result_.problem = SvgProblem{std::move(element), std::move(attribute), std::move(reason)};
  }

  void tag(std::string_view tag) {
    std::size_t i = 0;
    auto skipSpaces = [&] {
      while (i < tag.size() && isSpace(tag[i])) ++i;
    };
    auto word = [&] {
      const std::size_t start = i;
      while (i < tag.size() && !isSpace(tag[i])) ++i;
      return tag.substr(start, i - start);
    };
    skipSpaces();
    if (i < tag.size() && tag[i] == '/') {
      ++i;
      if (word() == "g" && groups_.size() > 1) groups_.pop_back();
      return;
    }
    if (i == tag.size() || tag[i] == '?' || tag[i] == '!') return;  // comments, declarations, instructions
    const std::string_view element = word();
    ++elements_;

    std::vector<Attribute> attributes;
    bool closesItself = false;
    while (true) {
      skipSpaces();
      if (i == tag.size()) break;
      if (tag[i] == '/') {
        closesItself = true;
        break;
      }
      const std::size_t nameStart = i;
      while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=') ++i;
      const std::string_view name = tag.substr(nameStart, i - nameStart);
      if (i < tag.size()) ++i;  // the decoder drops whatever ended the name
      while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
      if (i == tag.size()) break;
      const char quote = tag[i++];
      const std::size_t valueStart = i;
      while (i < tag.size() && tag[i] != quote) ++i;
      // The decoder leaks what it read of a value the tag ends inside.
      if (i == tag.size()) return fail(std::string(element), std::string(name), "the value has no closing quote");
      attributes.push_back({name, tag.substr(valueStart, i - valueStart)});
      if (i < tag.size()) ++i;
    }
    if (attributes.size() > MaxAttributes) {
      return fail(std::string(element), "", "more than " + std::to_string(MaxAttributes) + " attributes");
    }

    double own = 1;
    for (const Attribute& a : attributes) {
      if (!attribute(element, a, own)) return;
    }
    if (element == "svg" && !svg(attributes)) return;
    static constexpr std::string_view shapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    if (std::find(std::begin(shapes), std::end(shapes), element) != std::end(shapes) && ++shapes_ > MaxSvgShapes) {
      return fail(std::string(element), "",
                  "more than " + std::to_string(MaxSvgShapes) + " shapes; drawing them takes too long");
    }

    // A group's transform lasts to its end tag; a shape's is its own; a
    // gradient, a stop or the <svg> element changes the group it sits in.
    const bool lasting = element == "svg" || element == "stop" || element == "linearGradient" ||
                         element == "radialGradient";
    const double inForce = groups_.back() * own;
    if (inForce > MaxSvgScale) {
      return fail(std::string(element), "transform",
                  "the transforms in force here may scale by " + plain(inForce) + ", more than " +
                      plain(MaxSvgScale));
    }
    if (element == "g" && !closesItself) {
      groups_.push_back(inForce);
    } else if (lasting) {
      groups_.back() = inForce;
    }
  }

  // Checks one attribute; a transform's stretch joins `own`.
  bool attribute(std::string_view element, const Attribute& a, double& own) {
    auto problem = [&](std::string reason) {
      fail(std::string(element), std::string(a.name), std::move(reason));
      return false;
    };
    if (holdsNamesOnly(a.name)) return true;
    std::size_t numbers = 0;
    if (auto p = numberProblem(a.value, numbers)) return problem(*p);
    if (a.name == "d" || a.name == "points") {
      pathNumbers_ += numbers;
      if (pathNumbers_ > MaxSvgPathNumbers) {
        return problem("the paths hold more than " + std::to_string(MaxSvgPathNumbers) +
                       " numbers; drawing them takes too long");
      }
    }
    if (a.name == "style") {
      // "name: value; ..." as the decoder splits it.
      std::size_t start = 0;
      while (start <= a.value.size()) {
        const std::size_t end = std::min(a.value.find(';', start), a.value.size());
        const std::string_view declaration = a.value.substr(start, end - start);
        const std::size_t colon = declaration.find(':');
        const std::string name = trimmed(declaration.substr(0, colon));
        const std::string value = colon == std::string_view::npos ? "" : trimmed(declaration.substr(colon + 1));
        if (name == "style") return problem("a style inside a style");
        if (auto p = declared(name, value, own)) return problem(*p);
        start = end + 1;
      }
      return true;
    }
    if (auto p = declared(a.name, a.value, own)) return problem(*p);
    if (a.name == "gradientTransform") {
      const Stretch s = transformStretch(a.value);
      if (s.problem) return problem(*s.problem);
      if (s.factor > MaxSvgScale) {
        return problem("may scale by " + plain(s.factor) + ", more than " + plain(MaxSvgScale));
      }
    }
    return true;
  }

  // What an attribute or a style declaration sets that could hurt the decoder.
  static std::optional<std::string> declared(std::string_view name, std::string_view value, double& own) {
    if (name == "transform") {
      const Stretch s = transformStretch(value);
      if (s.problem) return s.problem;
      own *= s.factor;
    } else if (name == "stroke-dasharray" && !value.starts_with('n')) {  // "none"
      return "dashed strokes are refused: a short dash along a long stroke stalls the decoder";
    }
    return std::nullopt;
  }

  // The <svg> element: one of it, with a sane viewBox of four numbers.
  bool svg(const std::vector<Attribute>& attributes) {
    if (++svgElements_ > 1) {
      fail("svg", "", "a picture has one <svg> element (the decoder would take the last one's viewBox)");
      return false;
    }
    // Either gives the decoder a picture of no size, which it fails on and leaks.
    if (elements_ > 1) {
      fail("svg", "", "the <svg> element must come first (the decoder ignores one nested in another element)");
      return false;
    }
    for (const Attribute& a : attributes) {
      if (a.name != "width" && a.name != "height") continue;
      std::size_t at = 0;
      while (at < a.value.size() && isSpace(a.value[at])) ++at;
      if (startsNumber(a.value, at) && readNumber(a.value, at).value < 0) {
        fail("svg", std::string(a.name), "a picture's size cannot be negative");
        return false;
      }
    }
    // The decoder stops reading the element at a viewBox it cannot finish, so one is all a picture gets.
    const auto isViewBox = [](const Attribute& a) { return a.name == "viewBox"; };
    if (std::count_if(attributes.begin(), attributes.end(), isViewBox) > 1) {
      fail("svg", "viewBox", "given more than once");
      return false;
    }
    const auto viewBox = std::find_if(attributes.begin(), attributes.end(), isViewBox);
    if (viewBox == attributes.end()) return true;
    hasViewBox_ = true;
    const std::string_view value = viewBox->value;
    auto problem = [&](std::string reason) {
      fail("svg", "viewBox", std::move(reason));
      return false;
    };
    // The decoder reads the first number where the value begins, skipping nothing.
    if (!startsNumber(value, 0)) return problem("expected four numbers: min-x min-y width height, the first at the start");
    double n[4];
    std::size_t count = 0, i = 0;
    for (;; ++count) {
      while (i < value.size() && (isSpace(value[i]) || value[i] == ',')) ++i;
      if (i == value.size() || count == 4 || !startsNumber(value, i)) break;
      const Number number = readNumber(value, i);
      n[count] = number.value;
      i = number.end;
    }
    if (count != 4 || i != value.size()) return problem("expected four numbers: min-x min-y width height");
    const double width = n[2], height = n[3];
    if (!(width > 0 && height > 0)) return problem("the viewBox must have a positive width and height");
    if (std::min(width, height) < MinSvgViewBoxSide) {
      return problem("a side of the viewBox is shorter than " + plain(MinSvgViewBoxSide));
    }
    if (std::max(width, height) / std::min(width, height) > MaxSvgAspect) {
      return problem("one side of the viewBox is more than " + plain(MaxSvgAspect) + " times the other");
    }
    result_.viewBox = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(width),
                       static_cast<float>(height)};
    return true;
  }

  std::string_view text_;
  std::vector<double> groups_{1.0};  // the stretch in force in each open group, outermost first
  int svgElements_ = 0;
  std::size_t elements_ = 0;
  std::size_t shapes_ = 0, pathNumbers_ = 0;
  bool hasViewBox_ = false;
  SvgCheck result_;
};

}  // namespace

SvgCheck checkSvg(std::string_view text) { return Scanner(text).run(); }

}  // namespace engine
