#pragma once
// The lock of a level button: the button can be pressed once the stored flag
// key + Levelnumber ("Classic0") is 1. Child 1 of the button is the lock
// mark, child 2 the content shown when unlocked. A press remembers which
// level button was pressed last.

#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace game {

class LockBtnLevels : public engine::Component {
public:
  struct Shared {
    std::string keys;     // the key of the level button pressed last
    int Levelnumbers = 0;  // and its level number
  };
  static Shared& shared(engine::World& world) { return world.service<Shared>(); }

  std::string key;     // the prefix of this list's unlock flags
  int Levelnumber = 0;  // the level's index in its list
  engine::Ref<engine::Button> btns;

  void fields(engine::FieldVisitor& v) override { v("key", key)("Levelnumber", Levelnumber); }

  void getkey();

protected:
  void onEnable() override;

private:
  void showChild(size_t index, bool shown);
};

}  // namespace game
