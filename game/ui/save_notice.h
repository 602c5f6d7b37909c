#pragma once
// Tells the player that a saved file could not be read (no permission, say):
// the game plays on from the defaults and never writes over it, so nothing
// of this run is kept. The panel shows only then, its authored text followed
// by each file and why.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

class SaveNotice : public engine::Component {
public:
  engine::Ref<engine::GameObject> panel;  // authored inactive
  engine::Ref<engine::Text> label;

  void fields(engine::FieldVisitor& v) override { v("panel", panel)("label", label); }

protected:
  void start() override;  // after the scene's awakes: the save has been read by then
};

}  // namespace game
