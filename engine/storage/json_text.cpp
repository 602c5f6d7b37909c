#include "engine/storage/json_text.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the JSON number at the start of `text` as the parser's lexer
// reads it (the longest prefix of -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?);
// 0 when none starts there.
std::size_t numberLength(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i > from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (!digits()) {
    return 0;
  }
  std::size_t end = i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return end;
    end = i;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits()) end = i;
  }
  return end;
}

// The end of the string whose opening quote is at `open`, past its closing quote.
std::size_t stringEnd(std::string_view text, std::size_t open) {
  std::size_t i = open + 1;
  while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
  return std::min(i + 1, text.size());
}

}  // namespace

std::string quoteNumbersBeyondDouble(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::vector<bool> inList;  // the open containers, innermost last: a list or an object
  char previous = 0;         // the last character outside strings and blanks
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    std::size_t next = i + 1;
    if (c == '"') {
      next = stringEnd(text, i);
    } else if (const std::size_t length = numberLength(text.substr(i)); length > 0) {
      next = i + length;
      const std::string_view number = text.substr(i, length);
      // Only where a value may stand: a number as a key stays the error it is.
      const bool valueExpected = previous == 0 || previous == ':' || previous == '[' ||
                                 (previous == ',' && !inList.empty() && inList.back());
      // The parser refuses a well-formed number only when a double cannot hold
      // it, which takes an exponent or more than 308 digits.
      const bool mayOverflow = number.size() > 308 || number.find_first_of("eE") != std::string_view::npos;
      if (valueExpected && mayOverflow && !Json::accept(number)) {
        out += '"';
        out += number;
        out += '"';
        previous = '"';
        i = next;
        continue;
      }
    } else if (c == '{' || c == '[') {
      inList.push_back(c == '[');
    } else if ((c == '}' || c == ']') && !inList.empty()) {
      inList.pop_back();
    }
    out.append(text.substr(i, next - i));
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') previous = c;
    i = next;
  }
  return out;
}

Json parseJsonText(std::string_view text) {
  try {
    return Json::parse(quoteNumbersBeyondDouble(text));
  } catch (const Json::exception& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
}

std::optional<int> wholeNumberIn(const Json& v, int min, int max) {
  // Asked first because is_number_integer() is true for unsigned values too.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    // A negative max would turn into a huge unsigned bound, so it is ruled out before the cast.
    if (max >= 0 && n <= static_cast<std::uint64_t>(max) && static_cast<long long>(n) >= min) return static_cast<int>(n);
  } else if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n >= min && n <= max) return static_cast<int>(n);
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // 3.0 gives 3, while 3.5 fails the floor test and gives nothing.
    if (std::floor(d) == d && d >= min && d <= max) return static_cast<int>(d);
  }
  return std::nullopt;
}

}  // namespace engine
