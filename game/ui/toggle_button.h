#pragma once
// A button that stays on or off: a click flips it, tints its image while on
// and tells whoever listens. The versus screen's toggles each stand for one
// arena, opponent kind or game mode.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/ui_image.h"
#include "game/core/arena_settings.h"
#include "game/types/game_types.h"
#include "game/ui/button_events.h"

namespace game {

class ToggleButton : public ButtonEvents {
public:
  bool IsToggled = false;  // writing it neither tints nor tells
  engine::Color toggledColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color normalColor;
  engine::Ref<engine::UiImage> image;
  engine::Event<> OnToggle;

  void fields(engine::FieldVisitor& v) override { v("IsToggled", IsToggled)("toggledColor", toggledColor); }

  // Finds the image and records its own colour; once, whoever asks first.
  void OnAwake() override;
  void OnClick() override;
  // Sets the state and its tint without telling anyone: how a screen shows
  // what its lists already hold, even before the button was first shown.
  void ShowToggled(bool on);

protected:
  void awake() override;

private:
  void tint();

  bool setUp_ = false;
};

class ArenaTypeToggleButton : public ToggleButton {
public:
  engine::AssetRef<ArenaSettings> arena;

  void fields(engine::FieldVisitor& v) override {
    ToggleButton::fields(v);
    v("arena", arena);
  }
};

class EnemyTypeToggleButton : public ToggleButton {
public:
  EnemyType enemyType = EnemyType::AI;

  void fields(engine::FieldVisitor& v) override {
    ToggleButton::fields(v);
    v("enemyType", enemyType);
  }
};

class GameModeToggleButton : public ToggleButton {
public:
  GameMode gameMode = GameMode::Classic;

  void fields(engine::FieldVisitor& v) override {
    ToggleButton::fields(v);
    v("gameMode", gameMode);
  }
};

}  // namespace game
