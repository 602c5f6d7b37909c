#pragma once
// The interface as a state machine of named screens: one current state, and
// a change of screen runs the current state's exit steps, then the new one's
// enter steps. Buttons request screens by name, and the end of a match its
// screen by the match's event. It also does
// the first-play set-up and opens the three outside pages.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ui/menu_state.h"

namespace game {

class MenuController : public engine::Component {
public:
  // The world's controller; made on an object of its own that survives scene
  // loads when there is none, or when the scene's is being destroyed. Such a
  // stand-in knows no states and gives way to the next scene's controller.
  static MenuController& Instance(engine::World& world);

  engine::Ref<engine::GameObject> raycastBlocker;  // takes every touch while active
  std::string startMenuState;
  std::map<std::string, engine::Ref<MenuState>, std::less<>> menuStates;
  engine::Ref<MenuState> currentState;

  void fields(engine::FieldVisitor& v) override {
    v("raycastBlocker", raycastBlocker)("startMenuState", startMenuState);
  }

  // An unknown name is reported and the current state stays current.
  void Transition(const std::string& stateName);
  // Swallows every touch for `duration` seconds of real time; an earlier
  // pending release is not cancelled, so the earliest one wins.
  void BlockRaycasts(float duration);

  void rateUsfun();
  void moregamefun();
  void priviacyPolicyfun();

protected:
  void awake() override;
  void start() override;

private:
  void firstPlay();

  bool madeOnDemand_ = false;      // a stand-in made by Instance, with no screens
  bool reportedNoBlocker_ = false;  // said once, not at every screen change
};

}  // namespace game
