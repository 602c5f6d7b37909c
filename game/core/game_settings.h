#pragma once
// The game's single settings asset: the campaigns, the arenas, both players'
// default look, the start items and the gold paid per star.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/platform/input.h"
#include "game/core/arena_settings.h"
#include "game/core/level.h"
#include "game/fighter/character_settings.h"
#include "game/items/item.h"

namespace game {

class GameSettings : public engine::DataAsset {
public:
  std::vector<engine::AssetRef<Level>> classicLevels;
  std::vector<engine::AssetRef<Level>> midbossLevels;
  std::vector<engine::AssetRef<Level>> bossLevels;
  engine::AssetRef<CharacterSettings> defaultPlayer1CharacterSettings;
  engine::AssetRef<CharacterSettings> defaultPlayer2CharacterSettings;
  std::vector<engine::AssetRef<ArenaSettings>> arenaSettings;
  int goldPerStar = 100;
  std::vector<engine::AssetRef<Item>> startItems;
  engine::Key clearSaveDataKey = engine::Key::C;  // clears the campaign progress, in developer builds only
  // The outside pages; only https: addresses are opened (game/ui/outside_links.h).
  std::string rateUsUrl;
  std::string moreGamesUrl;
  std::string privacyPolicyUrl;

  void fields(engine::FieldVisitor& v) override {
    v("classicLevels", classicLevels)("midbossLevels", midbossLevels)("bossLevels", bossLevels)(
        "defaultPlayer1CharacterSettings", defaultPlayer1CharacterSettings)(
        "defaultPlayer2CharacterSettings", defaultPlayer2CharacterSettings)("arenaSettings", arenaSettings)(
        "goldPerStar", goldPerStar)("startItems", startItems)("clearSaveDataKey", clearSaveDataKey)(
        "rateUsUrl", rateUsUrl)("moreGamesUrl", moreGamesUrl)("privacyPolicyUrl", privacyPolicyUrl);
  }

  // Throws std::invalid_argument "Unknown GameMode" for a value outside the three modes.
  std::vector<engine::AssetRef<Level>>& GetLevels(GameMode gameMode);
};

}  // namespace game
