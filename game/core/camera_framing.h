#pragma once
// The geometry of the fight camera's view: where an orthographic view of a
// given aspect must stand to show a box, and how it stays inside bounds.

#include "engine/core/math.h"
#include "engine/draw/sprite.h"

namespace game {

struct CameraFraming {
  engine::Vec2 centre;
  float orthographicSize = 5;  // half the view's height, in world units

  engine::Vec2 halfSize(float aspect) const { return {orthographicSize * aspect, orthographicSize}; }
  bool operator==(const CameraFraming&) const = default;
};

// Inside `limits` on each axis where it fits, centred on them where it does not.
CameraFraming ClampInside(CameraFraming view, float aspect, const engine::Bounds& limits);

// `preferred` changed as little as will show `subject`: never smaller, larger
// only as far as needed and `limits` allow, moved the least, then kept inside
// `limits`. A subject `preferred` already shows leaves it as it is.
CameraFraming FrameAround(const engine::Bounds& subject, CameraFraming preferred, float aspect,
                          const engine::Bounds& limits);

}  // namespace game
