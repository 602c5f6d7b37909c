#pragma once
// A fading ribbon behind a moving object (swings, dashes, thrown things):
// the object's recent world positions drawn as a strip that narrows and
// fades with age.

#include <vector>

#include "engine/draw/triangle_drawable.h"

namespace engine {

class Trail : public TriangleDrawable {
public:
  float time = 0.3f;                // seconds of scaled time a point lives
  float minVertexDistance = 0.05f;  // world units moved before another point is recorded
  float startWidth = 0.2f;          // at age 0
  float endWidth = 0.0f;            // at age `time`
  float widthMultiplier = 1.0f;
  Color startColor;
  Color endColor{1, 1, 1, 0};

  void fields(FieldVisitor& v) override {
    Drawable::fields(v);
    v("time", time)("minVertexDistance", minVertexDistance)("startWidth", startWidth)("endWidth", endWidth)(
        "widthMultiplier", widthMultiplier)("startColor", startColor)("endColor", endColor);
  }

  struct Point {
    Vec2 position;  // world
    double time;    // scaled game time when recorded
  };
  // Oldest first.
  const std::vector<Point>& points() const { return points_; }
  void clear() { points_.clear(); }

  // Replaces the contents with the strip in world space: two vertices per
  // point, newest point first, each pair across the path at that point; the
  // width and colour follow the point's age. Fewer than two points give none.
  void buildGeometry(std::vector<DrawVertex>& vertices, std::vector<int>& indices) const override;

protected:
  // A trail enabled again starts where the object is now rather than
  // bridging the gap from where it was disabled.
  void onDrawableEnable() override { clear(); }
  void lateUpdate() override;

private:
  std::vector<Point> points_;
};

}  // namespace engine
