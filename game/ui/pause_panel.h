#pragma once
// The pause screen's own switch: stops the clock at once and shows the
// panel; the resume runs the clock at full speed again and hides it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class PausePanel : public engine::Component {
public:
  engine::Ref<engine::GameObject> pausePanel;

  void fields(engine::FieldVisitor& v) override { v("pausePanel", pausePanel); }

  void pausePanelfuns();
  void resumefun();

private:
  void show(bool shown);
};

}  // namespace game
