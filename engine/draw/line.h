#pragma once
// A polyline of even width, drawn as flat-coloured triangles: ropes, aim
// guides, laser beams.

#include <vector>

#include "engine/draw/triangle_drawable.h"

namespace engine {

class Line : public TriangleDrawable {
public:
  std::vector<Vec2> points;
  // False: the points are in the object's local space and follow its placement.
  bool useWorldSpace = true;
  float width = 0.1f;  // world units, whatever the object's scale
  Color color;
  // True: half-disc ends and round bends. False: square-cut ends and bevelled bends.
  bool roundCaps = true;

  void fields(FieldVisitor& v) override {
    Drawable::fields(v);
    v("points", points)("useWorldSpace", useWorldSpace)("width", width)("color", color)("roundCaps", roundCaps);
  }

  // The points as drawn, in the world.
  std::vector<Vec2> worldPoints() const;
  // Replaces the contents with the line's triangles in world space. Fewer than
  // two points, or no width, gives none; points that all coincide give a dot
  // with round caps and nothing without.
  void buildGeometry(std::vector<DrawVertex>& vertices, std::vector<int>& indices) const override;
  bool drawnFromPose() const override { return !useWorldSpace; }

protected:
  Color poseColor() const override { return color; }

private:
  // Scratch for buildGeometry, kept so a frame allocates nothing.
  mutable std::vector<Vec2> path_;
  mutable std::vector<Vec2> directions_;
};

}  // namespace engine
