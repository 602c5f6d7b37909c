/*
 * Turns a recipe into 16-bit samples. The mix starts as zeros at its final length, and every layer
 * is added to it as doubles. Scaling to the peak waits until all layers are in, since only then is
 * the loudest sample known, and conversion to integers comes last.
 */
#include "tools/sound-synth/render.h"

#include <cmath>
#include <stdexcept>

#include "tools/sound-synth/mix.h"
#include "tools/sound-synth/recipe_fields.h"

namespace synth {
namespace {

// Rounds, as truncating could lose a sample: 0.29 * 100 is 28.999999999999996 in doubles.
std::size_t samplesOf(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }

void mixEffect(const Effect& effect, int rate, std::vector<double>& mix) {
  for (const Layer& layer : effect.layers) {
    // Without a hold of its own, a layer lasts to the effect's end: length 0.5 and delay 0.1 give
    // 0.4.
    const double hold = layer.hold.value_or(effect.length - layer.delay);
    mixAt(mix, renderLayer(layer, 1, hold, rate), samplesOf(layer.delay, rate), Ends::Cut);
  }
  removeDc(mix, rate, Ends::Cut);
  fadeEnds(mix, samplesOf(effect.fadeIn, rate), samplesOf(effect.fadeOut, rate));
}

// Tails that run past the end of the loop sound at its start, as they will
// when it plays again.
void mixMusic(const Music& music, int rate, std::vector<double>& mix) {
  for (const Track& track : music.tracks) {
    for (const Note& note : track.pattern.notes) {
      for (const Layer& layer : track.layers) {
        const double hold = layer.hold.value_or(note.steps * music.stepSeconds());
        const std::vector<double> sound = renderLayer(layer, note.transpose, hold, rate);
        // A note at step 4 of a 16-step pattern in a 64-step loop plays at 4, 20, 36 and 52. The
        // pattern's steps must be positive for this to end.
        for (int step = note.step; step < music.steps(); step += track.pattern.steps) {
          mixAt(mix, sound, samplesOf(step * music.stepSeconds() + layer.delay, rate), Ends::Wrap);
        }
      }
    }
  }
  removeDc(mix, rate, Ends::Wrap);
}

std::size_t lengthInSamples(const Recipe& recipe) {
  if (const auto* effect = std::get_if<Effect>(&recipe.sound)) return samplesOf(effect->length, recipe.rate);
  const Music& music = std::get<Music>(recipe.sound);
  // At tempo 120, 4 bars of 4 beats with 4 steps each are 64 * 0.125 = 8 seconds.
  return samplesOf(music.steps() * music.stepSeconds(), recipe.rate);
}

}  // namespace

std::vector<std::int16_t> render(const Recipe& recipe) {
  std::vector<double> mix(lengthInSamples(recipe));
  if (const auto* effect = std::get_if<Effect>(&recipe.sound)) {
    mixEffect(*effect, recipe.rate, mix);
  } else {
    mixMusic(std::get<Music>(recipe.sound), recipe.rate, mix);
  }
  try {
    normalise(mix, recipe.peakDb);
  } catch (const std::invalid_argument& e) {
    throw RecipeError(recipe.file + ": " + e.what());
  }
  return toPcm16(mix);
}

}  // namespace synth
