#include "game/items/game_managers2.h"

#include <string>

#include "engine/platform/app_storage.h"
#include "game/session/preference_keys.h"

namespace game {

void GameManagers2::awake() { world().singleton<GameManagers2>() = this; }

void GameManagers2::onDestroy() {
  // A holder that awoke later has replaced this one, and its registration must survive this one's
  // destruction.
  if (Instance(world()) == this) world().singleton<GameManagers2>() = nullptr;
}

void GameManagers2::RefreshCoins(engine::World& world) {
  GameManagers2* holder = Instance(world);
  if (!holder) return;
  const std::string balance = std::to_string(engine::AppStorage::of(world).preferences().getInt(PreferenceKeys::Coins));
  for (engine::Ref<engine::Text>* label : {&holder->coinText1, &holder->coinText2, &holder->coinText3}) {
    if (engine::Text* text = label->get()) text->text = balance;
  }
}

}  // namespace game
