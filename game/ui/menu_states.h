#pragma once
// The menus' own screens: the main menu, the settings and level selection.
// Each slides its parts in from above or below on entry and out on exit,
// and hides its panel once the slides are over.

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/menu_state.h"

namespace game {

class MainMenuState : public MenuState {
public:
  engine::Ref<engine::RectTransform> menuPanel, gameModeScrollView, bottomButtons, settingsButton;
  engine::Vec2 gamemodeScrollViewPosition{0, 80};
  engine::Vec2 bottomButtonsPosition{0, 0};
  engine::Vec2 settingsbuttonPosition{10, -10};

  void fields(engine::FieldVisitor& v) override;
  // Back at the menu the game always runs at full speed.
  void OnEnter() override;
  void OnExit() override;
};

class SettingsMenuState : public MenuState {
public:
  engine::Ref<engine::RectTransform> settingsPanel;
  engine::Vec2 settingsPanelPosition{0, 0};

  void fields(engine::FieldVisitor& v) override;
  void OnEnter() override;
  void OnExit() override;
};

class LevelSelectionMenuState : public MenuState {
public:
  engine::Ref<engine::RectTransform> levelSelectionPanel, returnButton, navigationPanel, panelContainer;
  engine::Vec2 returnButtonPosition{0, 0};
  engine::Vec2 navigationPanelPosition{0, 0};
  engine::Vec2 panelContainerPosition{0, 0};

  void fields(engine::FieldVisitor& v) override;
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace game
