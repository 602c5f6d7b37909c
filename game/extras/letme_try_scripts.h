#pragma once
// The tutorial's switch between watching and practising: let me try hands
// the fighter to the player's touch controls, show me takes it back and
// turns to the next page's demonstration. Home leaves for the menus.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class SinglePlayerController;

class LetmeTryScripts : public engine::Component {
public:
  engine::Ref<engine::GameObject> controller;  // carries the player's SinglePlayerController
  engine::Ref<engine::GameObject> letmeBtn, showmebtn;

  void fields(engine::FieldVisitor& v) override {
    v("controller", controller)("letmeBtn", letmeBtn)("showmebtn", showmebtn);
  }

  // true: let me try; false: show me.
  void controllsworkoff(bool offon);
  void home();

protected:
  void onEnable() override;

private:
  SinglePlayerController* touchController();
  void showButtons(bool practising);
};

}  // namespace game
