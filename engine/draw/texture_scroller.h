#pragma once
// Scrolls the picture of the sprite on the same object inside its frame:
// drifting clouds, flowing water, conveyor belts.

#include "engine/core/component.h"

namespace engine {

class TextureScroller : public Component {
public:
  Vec2 speed;  // picture widths and heights per second of scaled time

  void fields(FieldVisitor& v) override { v("speed", speed); }

protected:
  void update() override;
};

}  // namespace engine
