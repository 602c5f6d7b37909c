#pragma once
// The arena strip of the level-selection screen: one button per arena of the
// settings, and the next and previous buttons that browse them.

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

class GameManager;
class LevelSelector;

class LevelSelectionNavigationPanel : public engine::Component {
public:
  engine::Ref<engine::Button> nextPanelButton, previousPanelButton;
  engine::AssetRef<engine::Template> arenaSelectionButton;  // carries an ArenaSelectionButton
  engine::Ref<engine::GameObject> arenaSelectionButtonContainer;
  engine::Ref<LevelSelector> levelSelector;
  engine::Ref<GameManager> gameManager;

  void fields(engine::FieldVisitor& v) override {
    v("nextPanelButton", nextPanelButton)("previousPanelButton", previousPanelButton)(
        "arenaSelectionButton", arenaSelectionButton)("arenaSelectionButtonContainer", arenaSelectionButtonContainer);
  }

protected:
  void awake() override;
  void start() override;

private:
  void bind(engine::Button* button, const char* field, const char* operation);
};

}  // namespace game
