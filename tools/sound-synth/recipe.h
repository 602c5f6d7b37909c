#pragma once
// The recipes of the game's sounds (tools/sounds/recipes.json): effects made
// of layers at delays, and music loops made of tracks that play layers at the
// notes of their patterns.

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/sound-synth/layer.h"
#include "tools/sound-synth/pattern.h"

namespace synth {

struct Effect {
  double length = 0;  // seconds
  double fadeIn = 0, fadeOut = 0;
  std::vector<Layer> layers;
};

struct Track {
  std::string name;
  Pattern pattern;  // repeats to fill the loop
  std::vector<Layer> layers;
};

struct Music {
  double tempo = 0;  // beats per minute
  int bars = 0, beatsPerBar = 0, stepsPerBeat = 0;
  std::vector<Track> tracks;

  int steps() const { return bars * beatsPerBar * stepsPerBeat; }
  double stepSeconds() const { return 60 / (tempo * stepsPerBeat); }
};

struct Recipe {
  std::string file;  // a name of the sounds folder: .wav as made, .ogg encoded from it by tools/make-sounds
  int rate = 0;
  double peakDb = 0;
  std::variant<Effect, Music> sound;
};

// Throw RecipeError (recipe_fields.h) naming `source` and the place of the
// first problem.
std::vector<Recipe> parseRecipes(std::string_view text, const std::string& source);
std::vector<Recipe> loadRecipes(const std::filesystem::path& path);

}  // namespace synth
