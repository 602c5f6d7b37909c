#pragma once
// The button that leaves a fight for the menus (or the store). It asks the
// fader's next uncover to swap back to the menus and clear the level, and,
// when it fades, covers the screen and uncovers it a second later itself.

#include "engine/core/world.h"
#include "game/ui/button_events.h"
#include "game/ui/fader.h"

namespace game {

class MenuButton : public ButtonEvents {
public:
  // One-shot, per world: set by a click, used up by the fader's next uncover.
  struct Request {
    bool ischeckPause = false;   // back to the menus
    bool ischeckStores = false;  // to the store rather than the main menu
  };
  static Request& request(engine::World& world) { return world.service<Request>(); }

  static constexpr float FadeOutDuration = 1.0f;  // covered this long, in scaled time

  bool fade = false;
  bool ischeckStore = false;
  engine::Ref<Fader> fader;  // looked up at each click

  void fields(engine::FieldVisitor& v) override { v("fade", fade)("ischeckStore", ischeckStore); }

  void OnClick() override;
};

}  // namespace game
