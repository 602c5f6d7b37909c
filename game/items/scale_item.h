#pragma once
// How a snapping scroll list enlarges its selected element.

#include "engine/core/fields.h"

namespace game {

struct ScaleItem {
  bool enabled = false;
  float scaleNormal = 1;
  float scaleTo = 1.2f;
  float time = 0.3f;  // seconds

  void fields(engine::FieldVisitor& v) {
    v("enabled", enabled)("scaleNormal", scaleNormal)("scaleTo", scaleTo)("time", time);
  }
};

}  // namespace game
