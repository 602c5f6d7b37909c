#pragma once
// The match screen's pause and resume buttons: through the time controller,
// the pause eases to a stop and holds until the resume.

#include "engine/core/game_object.h"
#include "game/ui/button_events.h"

namespace game {

class PauseButton : public ButtonEvents {
public:
  static constexpr float PauseChangeDuration = 0.25f;  // real seconds to a stop

  engine::Ref<engine::GameObject> pausePanel;

  void fields(engine::FieldVisitor& v) override { v("pausePanel", pausePanel); }
  void OnClick() override;
};

class ResumeButton : public ButtonEvents {
public:
  engine::Ref<engine::GameObject> pausePanel;

  void fields(engine::FieldVisitor& v) override { v("pausePanel", pausePanel); }
  void OnClick() override;
};

}  // namespace game
