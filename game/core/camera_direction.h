#pragma once
// What may direct a world's fight camera besides the fight: a replay holds
// the view still or frames its own shot, then hands the camera back.
//
//   CameraDirection::of(world).hold();                 // the view stays as it is: no following, no shake
//   CameraDirection::of(world).frame({x, y}, size);    // eases there (size: half the view's height)
//   CameraDirection::of(world).follow();               // back to the fight, eased from where the view is
//
// Whatever is asked, the view stays inside the arena's bounds. A level built
// anew hands the camera back to the fight.

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

class CameraDirection {
public:
  enum class Mode { Follow, Hold, Frame };

  static CameraDirection& of(engine::World& world) { return world.service<CameraDirection>(); }

  void follow() { mode_ = Mode::Follow; }
  void hold() { mode_ = Mode::Hold; }
  void frame(engine::Vec2 centre, float orthographicSize) {
    mode_ = Mode::Frame;
    centre_ = centre;
    orthographicSize_ = orthographicSize;
  }

  Mode mode() const { return mode_; }
  engine::Vec2 centre() const { return centre_; }
  float orthographicSize() const { return orthographicSize_; }

private:
  Mode mode_ = Mode::Follow;
  engine::Vec2 centre_;
  float orthographicSize_ = 5;
};

}  // namespace game
