/*
 * Turns a pattern string into notes with a start step, a length and a frequency ratio, in one pass
 * over the tokens. Each accepted token advances the step count by one, so a rest takes time
 * without leaving a note. A flag tells whether a note is still sounding, which decides if it may
 * be lengthened.
 */
#include "tools/sound-synth/pattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// Semitones above or below A4 of a name like "C#3" or "Bb2".
std::optional<int> semitonesFromA4(std::string_view name) {
  // Octave numbers change at C, so A and B lie 9 and 11 semitones above the C of their own octave.
  static constexpr int aboveC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = aboveC[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  int octave = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + at, end, octave);
  if (error != std::errc() || stop != end || octave < 0 || octave > 9) return std::nullopt;
  // C#3 gives (3 - 4) * 12 + 1 - 9 = -20, and A4 gives 0.
  return (octave - 4) * 12 + semitone - 9;
}

}  // namespace

Pattern parsePattern(std::string_view text) {
  Pattern pattern;
  bool holding = false;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view token = text.substr(at, end - at);
    at = end;
    if (token == "-") {
      if (!holding) throw std::invalid_argument("\"-\" at step " + std::to_string(pattern.steps) + " holds no note");
      ++pattern.notes.back().steps;
    } else if (token == ".") {
      // A rest ends the note, so a "-" after it is refused.
      holding = false;
    } else if (token == "x") {
      pattern.notes.push_back({pattern.steps, 1, 1});
      holding = true;
    } else if (const auto semitones = semitonesFromA4(token)) {
      pattern.notes.push_back({pattern.steps, 1, std::exp2(*semitones / 12.0)});
      holding = true;
    } else {
      throw std::invalid_argument("\"" + std::string(token) + "\" at step " + std::to_string(pattern.steps) +
                                  " is not x, a note (A4, C#3, Bb2), - or .");
    }
    ++pattern.steps;
  }
  if (pattern.steps == 0) throw std::invalid_argument("has no steps");
  return pattern;
}

}  // namespace synth
