#pragma once
// A picture drawn at its object's placement: tinted, sorted, mirrored by a
// negative scale, and optionally scrolled inside its own frame.

#include "engine/assets/asset.h"
#include "engine/draw/drawable.h"
#include "engine/draw/picture.h"

namespace engine {

struct Bounds {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Sprite : public Drawable {
public:
  AssetRef<Picture> picture;
  Color color;
  // Texture offset of the picture inside its frame, in picture widths and
  // heights; the picture wraps around (scrolling backgrounds).
  Vec2 textureOffset;

  void fields(FieldVisitor& v) override {
    Drawable::fields(v);
    v("picture", picture)("color", color)("textureOffset", textureOffset);
  }

  // The corners of the drawn picture in the world: bottom-left, bottom-right,
  // top-right, top-left of the picture as authored.
  std::array<Vec2, 4> worldCorners() const;
  // The axis-aligned box around the drawn picture; empty at the position without a picture.
  Bounds worldBounds() const;

  void draw(Canvas& canvas) override;
  bool drawnFromPose() const override { return true; }

protected:
  Color poseColor() const override { return color; }

private:
  std::array<Vec2, 4> cornersAt(const Placement& world) const;
};

}  // namespace engine
