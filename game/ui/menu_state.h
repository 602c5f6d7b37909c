#pragma once
// One screen of the menus, registered with the menu controller on the same
// object under its name. Entering shows it, exiting puts it away.

#include <string>

#include "engine/core/component.h"

namespace game {

class MenuState : public engine::Component {
public:
  std::string stateName;

  void fields(engine::FieldVisitor& v) override { v("stateName", stateName); }

  virtual void OnEnter() {}
  virtual void OnExit() {}
};

}  // namespace game
