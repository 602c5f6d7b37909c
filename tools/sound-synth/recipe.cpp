#include "tools/sound-synth/recipe.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "tools/sound-synth/recipe_fields.h"

namespace synth {
namespace {

constexpr double Longest = 60;  // seconds, of any time in a recipe

// Builds the place of a list element for messages: "a.json", "effects" and 2 give "a.json:
// effects[2]".
std::string at(const std::string& where, const char* list, std::size_t index) {
  return where + ": " + list + "[" + std::to_string(index) + "]";
}

// A constant, or [[seconds, value], ...] with ascending times; values below `below`.
Curve readCurve(Fields& fields, const char* key, double below) {
  const Json& value = fields.get(key);
  // The code after each call takes the check as passed, so fail must not return.
  const auto bad = [&](const std::string& what) { fields.fail(std::string("\"") + key + "\" " + what); };
  const auto checked = [&](const Json& v) {
    // The type is tested first, since get<double>() on a string would throw the JSON library's own
    // error without the place. Both bounds are exclusive: Curve takes logarithms, so 0 cannot be
    // allowed.
    if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() >= below) {
      bad("values must be above 0 and below " + shown(below) + ", got " + v.dump());
    }
    return v.get<double>();
  };
  if (value.is_number()) return Curve(checked(value));
  // Curve::at reads the first and last points unchecked, so an empty list has to stop here.
  if (!value.is_array() || value.empty()) bad("must be a number or a list of [seconds, value]");
  std::vector<Curve::Point> points;
  for (const Json& point : value) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number()) bad("must be a list of [seconds, value]");
    const double seconds = point[0].get<double>();
    // The first point may lie at 0 or later; each one after must be strictly later, because
    // Curve::at divides by the gap between neighbours.
    if (seconds < 0 || (!points.empty() && seconds <= points.back().seconds)) {
      bad("times must rise from 0 on, got " + point[0].dump());
    }
    points.push_back({seconds, checked(point[1])});
  }
  return Curve(std::move(points));
}

Wave readWave(Fields& fields) {
  const std::string name = fields.text("wave");
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "triangle") return Wave::Triangle;
  if (name == "noise") return Wave::Noise;
  fields.fail("unknown wave \"" + name + "\" (sine, square, saw, triangle or noise)");
}

// The key that is present picks the kind and its value is the cutoff: {"lowpass": 800} is a
// low-pass at 800 Hz.
FilterSpec readFilter(const Json& object, const std::string& where, int rate) {
  Fields fields(object, where);
  FilterSpec spec;
  const char* key = nullptr;
  for (const auto& [name, kind] :
       {std::pair{"lowpass", FilterKind::LowPass}, std::pair{"highpass", FilterKind::HighPass},
        std::pair{"bandpass", FilterKind::BandPass}}) {
    if (!fields.has(name)) continue;
    // The key still holds the earlier match, so the message can name both kinds.
    if (key) fields.fail(std::string("both \"") + key + "\" and \"" + name + "\"");
    key = name;
    spec.kind = kind;
  }
  if (!key) fields.fail("expected one of \"lowpass\", \"highpass\" or \"bandpass\" with its frequency");
  spec.cutoff = readCurve(fields, key, rate / 2.0);
  // Read for a band-pass only, so a "q" on another kind is still unread when refuseUnread runs.
  if (spec.kind == FilterKind::BandPass) spec.q = fields.number("q", 0.1, 100, spec.q);
  fields.refuseUnread();
  return spec;
}

// `highestTranspose`: of the notes that play the layer, which must keep its
// pitch below half the sample rate. `longest`: the latest the layer may start.
Layer readLayer(const Json& object, const std::string& where, int rate, double highestTranspose, double longest) {
  Fields fields(object, where);
  Layer layer;
  layer.wave = readWave(fields);
  if (layer.wave == Wave::Noise) {
    layer.seed = fields.whole("seed", 0, std::numeric_limits<int>::max(), 1);
  } else {
    layer.frequency = readCurve(fields, "freq", rate / 2.0);
    // readCurve has bounded only the pitch as written. At a rate of 22050 the limit is 11025 Hz,
    // so 6000 Hz passes there, but a note at A5 doubles it to 12000 and fails here.
    const double highest = layer.frequency.highest() * highestTranspose;
    if (highest >= rate / 2.0) {
      fields.fail("the highest note of the pattern takes \"freq\" to " + shown(highest) +
                  " Hz, not below half the sample rate");
    }
  }
  if (fields.has("filters")) {
    const Json& filters = fields.array("filters");
    for (std::size_t i = 0; i < filters.size(); ++i) {
      layer.filters.push_back(readFilter(filters[i], at(where, "filters", i), rate));
    }
  }
  Envelope& envelope = layer.envelope;
  envelope.attack = fields.number("attack", 0, Longest, envelope.attack);
  // Envelope::gain divides by the decay, hence a lower bound above 0.
  envelope.decay = fields.number("decay", 0.0001, Longest, envelope.decay);
  envelope.sustain = fields.number("sustain", 0, 1, envelope.sustain);
  envelope.release = fields.number("release", 0, Longest, envelope.release);
  if (fields.has("tremolo")) {
    Fields tremolo(fields.get("tremolo"), where + ": tremolo");
    layer.tremoloRate = readCurve(tremolo, "rate", rate / 2.0);
    layer.tremoloDepth = tremolo.number("depth", 0, 1);
    tremolo.refuseUnread();
  }
  layer.level = fields.number("level", 0, 10, layer.level);
  layer.delay = fields.number("delay", 0, longest, layer.delay);
  // Stays empty without the key, which keeps "not given" distinct from a hold of 0.
  if (fields.has("hold")) layer.hold = fields.number("hold", 0, Longest);
  fields.refuseUnread();
  return layer;
}

// Places are built from fields.where(), so a caller that renames its place with describeAs must do
// so before this call.
std::vector<Layer> readLayers(Fields& fields, int rate, double highestTranspose, double longest) {
  const Json& list = fields.array("layers");
  std::vector<Layer> layers;
  for (std::size_t i = 0; i < list.size(); ++i) {
    layers.push_back(readLayer(list[i], at(fields.where(), "layers", i), rate, highestTranspose, longest));
  }
  return layers;
}

// The file, the sample rate and the peak; names the place by the file from then on.
Recipe readCommon(Fields& fields, const std::string& source, int defaultRate, double defaultPeakDb) {
  Recipe recipe;
  recipe.file = fields.text("file");
  const bool plain = recipe.file.size() > 4 && (recipe.file.ends_with(".wav") || recipe.file.ends_with(".ogg")) &&
                     recipe.file.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-.") == std::string::npos;
  if (!plain) {
    fields.fail("\"file\" must be a name like \"punch.wav\" or \"music.ogg\" (lower case, digits, -), got \"" + recipe.file + "\"");
  }
  fields.describeAs(source + ": " + recipe.file);
  recipe.rate = fields.whole("rate", 8000, 192000, defaultRate);
  recipe.peakDb = fields.number("peak_db", -40, -0.1, defaultPeakDb);
  return recipe;
}

Recipe readEffect(const Json& object, const std::string& where, const std::string& source) {
  Fields fields(object, where);
  Recipe recipe = readCommon(fields, source, 44100, -1.0);
  Effect effect;
  // Read before the fades and layers, whose limits are derived from it.
  effect.length = fields.number("length", 0.001, Longest);
  effect.fadeIn = fields.number("fade_in", 0, effect.length / 2, 0.003);
  effect.fadeOut = fields.number("fade_out", 0, effect.length / 2, 0.008);
  // Effects have no notes, so their layers play as written, at a transpose of 1.
  effect.layers = readLayers(fields, recipe.rate, 1, effect.length);
  fields.refuseUnread();
  recipe.sound = std::move(effect);
  return recipe;
}

Track readTrack(const Json& object, const std::string& where, const Music& music, int rate) {
  Fields fields(object, where);
  Track track;
  track.name = fields.text("name");
  fields.describeAs(where + " (" + track.name + ")");
  const Json& pattern = fields.get("pattern");
  std::string text;
  if (pattern.is_string()) {
    text = pattern.get<std::string>();
  } else if (pattern.is_array()) {
    for (const Json& bar : pattern) {
      if (!bar.is_string()) fields.fail("\"pattern\" must be a string or a list of strings");
      // The space keeps bars apart: without it "A4" followed by "x" would read as the single token
      // "A4x".
      text += bar.get<std::string>() + " ";
    }
  } else {
    fields.fail("\"pattern\" must be a string or a list of strings");
  }
  try {
    track.pattern = parsePattern(text);
  } catch (const std::invalid_argument& e) {
    // The parser knows only the step, so its message is passed on through fields to gain the file
    // and track.
    fields.fail(std::string("\"pattern\": ") + e.what());
  }
  // In a loop of 64 steps a pattern of 16 repeats four times, while one of 24 leaves 16 over and
  // is refused. parsePattern throws on a pattern without steps, so the divisor is not 0.
  if (music.steps() % track.pattern.steps != 0) {
    fields.fail("\"pattern\" has " + std::to_string(track.pattern.steps) + " steps, which do not divide the loop's " +
                std::to_string(music.steps()));
  }
  // Stays 0 for a pattern of rests only, where no note can push a layer's pitch too high.
  double highestTranspose = 0;
  for (const Note& note : track.pattern.notes) highestTranspose = std::max(highestTranspose, note.transpose);
  track.layers = readLayers(fields, rate, highestTranspose, Longest);
  fields.refuseUnread();
  return track;
}

Recipe readMusic(const Json& object, const std::string& where, const std::string& source) {
  Fields fields(object, where);
  Recipe recipe = readCommon(fields, source, 22050, -3.0);
  Music music;
  music.tempo = fields.number("tempo", 40, 300);
  music.bars = fields.whole("bars", 1, 64);
  music.beatsPerBar = fields.whole("beats_per_bar", 1, 16, 4);
  music.stepsPerBeat = fields.whole("steps_per_beat", 1, 16, 4);
  // Tracks are read after the counts above, because readTrack compares each pattern with
  // music.steps().
  const Json& tracks = fields.array("tracks");
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    music.tracks.push_back(readTrack(tracks[i], at(fields.where(), "tracks", i), music, recipe.rate));
  }
  fields.refuseUnread();
  recipe.sound = std::move(music);
  return recipe;
}

}  // namespace

std::vector<Recipe> parseRecipes(std::string_view text, const std::string& source) {
  Json document;
  try {
    document = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    const std::string what = e.what();  // "[json.exception.parse_error.101] parse error at line 1, ..."
    throw RecipeError(source + ": not valid JSON: " + what.substr(what.find(']') + 2));
  }
  Fields top(document, source);
  std::vector<Recipe> recipes;
  if (top.has("effects")) {
    const Json& effects = top.array("effects");
    for (std::size_t i = 0; i < effects.size(); ++i) {
      recipes.push_back(readEffect(effects[i], at(source, "effects", i), source));
    }
  }
  if (top.has("music")) {
    const Json& music = top.array("music");
    for (std::size_t i = 0; i < music.size(); ++i) {
      recipes.push_back(readMusic(music[i], at(source, "music", i), source));
    }
  }
  top.refuseUnread();
  if (recipes.empty()) top.fail("no recipes: expected \"effects\" or \"music\"");
  std::set<std::string> files;
  for (const Recipe& recipe : recipes) {
    // insert gives false for a name already in the set; two recipes with one name would have the
    // later sound overwrite the earlier.
    if (!files.insert(recipe.file).second) throw RecipeError(source + ": two recipes for " + recipe.file);
  }
  return recipes;
}

std::vector<Recipe> loadRecipes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path.string() + ": cannot be opened");
  std::ostringstream text;
  // An empty file leaves the text empty, which parseRecipes then reports as invalid JSON.
  text << in.rdbuf();
  if (in.bad()) throw RecipeError(path.string() + ": cannot be read");
  return parseRecipes(text.str(), path.string());
}

}  // namespace synth
