#pragma once
// A view onto content larger than itself: its content element (a child) is
// dragged by a pointer along the allowed axes, glides on after the release
// and slows down, and is kept covering the view, or with `elastic` may be
// pulled past an edge and springs back. The view clips what is drawn and hit
// below it. Runs on real time, so it scrolls while the game is paused.

#include "engine/ui/pointer_target.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public PointerTarget {
public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the part of its speed the content keeps after a second
  bool elastic = false;
  float elasticity = 0.1f;  // seconds, about, to spring back

  void fields(FieldVisitor& v) override;

  Vec2 velocity() const { return velocity_; }  // canvas units a second
  bool dragging() const { return dragging_; }

  bool drags() const override { return horizontal || vertical; }
  void beginDrag(const PointerEvent& e) override;
  void drag(const PointerEvent& e) override;
  void endDrag(const PointerEvent& e) override;

protected:
  void update() override;
  void onDisable() override;

private:
  // How far the content must move to cover the view (content smaller than
  // the view sits at its upper-left).
  Vec2 outOfBounds(Vec2 contentPosition) const;
  Vec2 allowed(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }
  float canvasScale() const;

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pressContent_{};  // the content's position when the drag took the press
  Vec2 lastPosition_{};  // the content's position at the previous drag event
  double lastDragTime_ = 0;
};

}  // namespace engine
