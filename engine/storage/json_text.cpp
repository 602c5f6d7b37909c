/*
 * Parses JSON text in two stages and extracts range-checked ints. A SAX pass locates one
 * overflowing number at a time and the text is patched until none is reported; only then is the
 * document built.
 */
#include "engine/storage/json_text.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

using Json = nlohmann::json;

// Walks the text without building it, to find where the first number too
// large for a double sits (nlohmann refuses the whole text for one).
class OverflowFinder final : public Json::json_sax_t {
public:
  std::size_t start = 0, length = 0;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    constexpr int NumberOverflow = 406;
    if (e.id == NumberOverflow && token.size() <= position) {
      // The position counts the characters read up to the end of the token. In {"a":1e999} it is
      // 10 and the token has 5 characters, so the number starts at 5.
      start = position - token.size();
      length = token.size();
    }
    return false;
  }
};

}  // namespace

Json parseJsonText(std::string_view text) {
  std::string quoted(text);
  for (;;) {
    OverflowFinder finder;
    Json::sax_parse(quoted, &finder);
    // Zero length means no overflow was reported: the text is good, or broken in another way that
    // the real parse below will throw for.
    if (finder.length == 0) break;
    // The closing quote goes in first; an opening quote inserted before it would shift the end by
    // one.
    quoted.insert(finder.start + finder.length, 1, '"');
    quoted.insert(finder.start, 1, '"');
  }
  try {
    return Json::parse(quoted);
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
