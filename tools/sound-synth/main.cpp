// sound-synth RECIPES OUT_DIR: writes every sound of the recipes file into
// OUT_DIR as a WAV, the same bytes on every run. A sound to be kept as Ogg
// (music.ogg) is written as music.ogg.wav, for tools/make-sounds to encode.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sound-synth/recipe.h"
#include "tools/sound-synth/render.h"
#include "tools/sound-synth/wav.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sound-synth RECIPES OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[2];
  try {
    for (const synth::Recipe& recipe : synth::loadRecipes(argv[1])) {
      const bool encodedLater = recipe.file.ends_with(".ogg");
      const std::filesystem::path path = outDir / (encodedLater ? recipe.file + ".wav" : recipe.file);
      const std::vector<std::int16_t> samples = synth::render(recipe);
      const std::string bytes = synth::wavBytes(samples, recipe.rate);
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out) throw std::runtime_error(path.string() + ": cannot be written");
      std::cout << path.string() << ": " << static_cast<double>(samples.size()) / recipe.rate << " s\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "sound-synth: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
