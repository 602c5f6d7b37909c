#pragma once
// A track's pattern: one token a step, spaces between.
//   x      play the layers as written
//   A4 C#3 Bb2   play them transposed: pitched layers are written as they sound for A4
//   -      hold the note before one step longer
//   .      rest

#include <string_view>
#include <vector>

namespace synth {

struct Note {
  int step = 0;
  int steps = 1;         // how long it is held
  double transpose = 1;  // frequency ratio to A4
};

struct Pattern {
  int steps = 0;
  std::vector<Note> notes;
};

// Throws std::invalid_argument saying which token is wrong.
Pattern parsePattern(std::string_view text);

}  // namespace synth
