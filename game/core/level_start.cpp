#include "game/core/level_start.h"

#include <algorithm>
#include <cctype>

#include "game/core/campaign_order.h"
#include "game/core/game_manager.h"
#include "game/core/level_loader.h"
#include "game/session/session_choices.h"

namespace game {

namespace {
constexpr int Backgrounds = 6;
}  // namespace

// The mode is written to out before the number is checked, so out is meaningful only when this
// returns true.
bool LevelChoice::parse(const std::string& text, LevelChoice& out) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::string mode = text.substr(0, colon);
  std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return std::tolower(c); });
  if (mode == "classic") {
    out.mode = GameMode::Classic;
  } else if (mode == "midboss") {
    out.mode = GameMode::Midboss;
  } else if (mode == "boss") {
    out.mode = GameMode::Boss;
  } else {
    return false;
  }
  const std::string number = text.substr(colon + 1);
  // Four digits at most keep std::stoi within int. "0" gets through here and is refused by the
  // last line.
  if (number.empty() || number.size() > 4 || !std::all_of(number.begin(), number.end(), ::isdigit)) return false;
  out.number = std::stoi(number);
  return out.number >= 1;
}

std::string StartLevel(engine::World& world, const LevelChoice& choice) {
  LevelLoader* loader = LevelLoader::instance(world);
  GameManager* manager = GameManager::Instance(world);
  if (!loader) return "the scene has no LevelLoader";
  if (!manager || !manager->settings) return "the scene has no GameManager with its settings";
  GameSettings& settings = *manager->settings;
  std::vector<engine::AssetRef<Level>>& levels = settings.GetLevels(choice.mode);
  const int index = choice.number - 1;
  if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[index]) {
    return "no level " + std::to_string(choice.number) + " in that mode (it has " + std::to_string(levels.size()) + ")";
  }
  if (settings.arenaSettings.empty() || !settings.arenaSettings.front()) return "the settings list no arena";
  const int arena = arenaFor(index, static_cast<int>(settings.arenaSettings.size()));
  const int background = choice.background.value_or(chapterBackground(choice.mode, index));
  if (background < 0 || background >= Backgrounds) return "no background " + std::to_string(background) + " (0 to 5)";

  SessionChoices& choices = SessionChoices::of(world);
  choices.background = background;
  choices.OnBackgroundChosen.raise();
  choices.level.levelNumber = index;
  loader->Load(*levels[index], *settings.arenaSettings[arena], true, LevelLoader::MenuDelay);
  return {};
}

}  // namespace game
