#pragma once
// A chapter's page of level buttons, made from one button template: a button
// per level from `first` on, each with its number, its lock flag and its
// level, a click that picks it, sets the chapter's background and plays it
// through the page's replaying play button. The list is the one of the
// page's game-mode button (a LevelSelectionButton on the same object),
// which its play button plays too.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/level.h"

namespace game {

class PlayButton;

class LevelPage : public engine::Component {
public:
  int chapter = 0;  // the gameplay background of this page's levels
  int first = 0;    // the index of the page's first level in its list
  int count = 0;
  engine::AssetRef<engine::Template> buttonTemplate;  // see templates/ui/level-button.json
  engine::Ref<engine::GameObject> buttons;            // where the buttons go
  engine::Ref<PlayButton> playButton;                 // replaying, of the page's list

  void fields(engine::FieldVisitor& v) override {
    v("chapter", chapter)("first", first)("count", count)("buttonTemplate", buttonTemplate)("buttons", buttons)(
        "playButton", playButton);
  }

  // The level picked on this page is fought on the chapter's background,
  // whichever page was chosen last: enabling level buttons resets it.
  void ShowChapterBackground();

protected:
  void awake() override;

private:
  // `levels` null: the button gets no level to show the stars of.
  void makeButton(int index, const std::vector<engine::AssetRef<Level>>* levels, const std::string& key);
};

}  // namespace game
