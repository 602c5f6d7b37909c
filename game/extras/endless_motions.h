#pragma once
// Motions that never end: a step along the depth axis each frame (fly), the
// camera's turn (BillBoard), a fixed texture offset (New_UVScroller) and a
// steady spin (disc_rotate).

#include "engine/core/component.h"

namespace game {

class fly : public engine::Component {
public:
  static constexpr float Step = -0.4f;  // per frame, whatever the frame's length

protected:
  void update() override;
};

class BillBoard : public engine::Component {
protected:
  void update() override;
};

class New_UVScroller : public engine::Component {
public:
  float speedx = 0;
  float speedy = 0.5f;

  void fields(engine::FieldVisitor& v) override { v("speedx", speedx)("speedy", speedy); }

protected:
  void fixedUpdate() override;
};

// Degrees per second about each axis; the scene is flat, so only the turn about z shows.
class disc_rotate : public engine::Component {
public:
  float rotate_x = 0;
  float rotate_y = 0;
  float rotate_z = 0;

  void fields(engine::FieldVisitor& v) override { v("rotate_x", rotate_x)("rotate_y", rotate_y)("rotate_z", rotate_z); }

protected:
  void update() override;
};

}  // namespace game
