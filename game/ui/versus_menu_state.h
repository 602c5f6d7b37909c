#pragma once
// The versus screen: toggles switch arenas, opponent kinds and game modes in
// and out of the draw, and the play button builds a one-off versus level
// from one lot of each and loads it. Each entry of a list is one lot.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/arena_settings.h"
#include "game/core/level.h"
#include "game/fighter/character_settings.h"
#include "game/types/game_types.h"
#include "game/ui/button_events.h"
#include "game/ui/menu_state.h"
#include "game/ui/toggle_button.h"

namespace game {

class VersusMenuState : public MenuState {
public:
  static constexpr float LoadDelay = 0.9f;

  engine::Ref<engine::RectTransform> versusPanel;  // its toggles are found under it
  engine::Vec2 versusPanelPosition{0, 0};
  engine::Ref<engine::Button> versusPlayButton;
  // Shown when a list is empty and the play button cannot draw.
  engine::Ref<engine::GameObject> emptyListHint;
  std::vector<engine::AssetRef<CharacterSettings>> enemyCharacters;
  std::vector<GameMode> gameModes;
  std::vector<EnemyType> enemyTypes;
  std::vector<engine::AssetRef<ArenaSettings>> arenas;

  void fields(engine::FieldVisitor& v) override;

  void OnEnter() override;
  void OnExit() override;

  // Every toggle under the panel, shown or not, listens and starts as its list says.
  void RegisterToggleButtons();
  void OnClickVersusPlayButton();
  void LoadRandomLevel();
  void OnArenaTypeButtonToggled(ArenaTypeToggleButton& button);
  void OnEnemyTypeButtonToggled(EnemyTypeToggleButton& button);
  void OnGameModeButtonToggled(GameModeToggleButton& button);

  // The last level drawn; it lives until the next draw, so a replay finds it.
  const Level* versusLevel() const { return versusLevel_.get(); }

protected:
  void awake() override;
  void onDestroy() override;

private:
  template <class Toggle, class Value>
  void registerToggles(std::vector<Value>& list, Value Toggle::*value, void (VersusMenuState::*handler)(Toggle&));
  template <class Value>
  void toggled(std::vector<Value>& list, const Value& value, bool on);
  template <class Value>
  const Value& draw(const std::vector<Value>& list);
  bool cannotDraw(const char* why);
  void showHint(bool shown);

  std::unique_ptr<Level> versusLevel_;
  std::vector<engine::Ref<ToggleButton>> toggles_;  // to stop listening when the screen goes
};

// Its click comes from the binding the versus screen makes.
class VersusPlayButton : public ButtonEvents {
public:
  void OnClick() override {}
};

}  // namespace game
