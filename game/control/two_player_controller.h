#pragma once
// Two players on one device: each has a pair of on-screen buttons in a bottom
// corner, one per walking direction. Holding walks, both splits, a second
// click on one within TapDuration is a special move.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "game/fighter/character.h"
#include "game/types/game_types.h"

namespace game {

class CharacterButtonController;

class CharacterMovementButton : public engine::Button {
public:
  engine::Ref<CharacterButtonController> controller;  // authored for the record; the controller wires itself
  game::Side side = game::Side::Left;                  // set by its controller
  engine::Event<> OnTapped;                            // a click, after the authored onClick list

  void fields(engine::FieldVisitor& v) override {
    Button::fields(v);
    v("controller", controller);
  }
  bool IsPressed() const { return pressed(); }

protected:
  void clicked() override;
};

class CharacterButtonController : public engine::Component {
public:
  static constexpr float TapDuration = 0.5f;

  engine::Ref<CharacterMovementButton> leftButton;
  engine::Ref<CharacterMovementButton> rightButton;
  game::Side side = game::Side::Left;
  float lastTimeTappedRight = 0;
  float lastTimeTappedLeft = 0;

  void fields(engine::FieldVisitor& v) override {
    v("leftButton", leftButton)("rightButton", rightButton)("side", side);
  }

  game::Character* Character() const { return character_.get(); }
  void SetCharacter(game::Character* fighter) { character_ = fighter; }

  void LeftTap();
  void RightTap();

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  engine::Ref<game::Character> character_;
  // What its buttons held last frame: a fighter is stopped or unsplit when
  // they let go, never while another control of the same fighter walks it.
  bool wasHolding_ = false;
  bool wasSplitting_ = false;
};

class TwoPlayerController : public engine::Component {
public:
  engine::Ref<CharacterButtonController> leftPlayerButtonController;
  engine::Ref<CharacterButtonController> rightPlayerButtonController;

  void fields(engine::FieldVisitor& v) override {
    v("leftPlayerButtonController", leftPlayerButtonController)("rightPlayerButtonController",
                                                                rightPlayerButtonController);
  }

  void ConnectLeft(game::Character& fighter) {
    if (leftPlayerButtonController) leftPlayerButtonController->SetCharacter(&fighter);
  }
  void ConnectRight(game::Character& fighter) {
    if (rightPlayerButtonController) rightPlayerButtonController->SetCharacter(&fighter);
  }
};

}  // namespace game
