#pragma once
// A drawable made of flat-coloured triangles built afresh every frame: lines,
// trails, particle dots.

#include <vector>

#include "engine/draw/canvas.h"
#include "engine/draw/drawable.h"

namespace engine {

class TriangleDrawable : public Drawable {
public:
  // Replaces the contents with the triangles in world space.
  virtual void buildGeometry(std::vector<DrawVertex>& vertices, std::vector<int>& indices) const = 0;

  void draw(Canvas& canvas) override {
    buildGeometry(vertices_, indices_);
    if (!indices_.empty()) canvas.triangles(vertices_, indices_);
  }

private:
  // Kept between frames, so a frame allocates nothing once they have grown.
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
