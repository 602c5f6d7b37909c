#pragma once
// The interface of a world laid out for one frame: every active element of
// the live canvases in drawing order (canvases by sortingOrder, inside one
// depth-first in child order) with where it lands on the screen. Layout
// groups place their children on the way down, so a parent is settled before
// its children are placed. Hit-testing walks the same list backwards.
// Which objects and components make up the canvases is kept between frames
// (UiStructure); where everything lands is worked out anew each frame.

#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_structure.h"

namespace engine {

class UiCanvas;

struct UiNode {
  GameObject* object = nullptr;
  UiCanvas* canvas = nullptr;
  Rect area;          // canvas units, before any scale
  Vec2 scale{1, 1};   // to screen pixels: offset + scale × (a point in canvas units)
  Vec2 offset{0, 0};
  bool clipped = false;  // inside a scrolled view: drawn and hit only in clipMin..clipMax
  Vec2 clipMin, clipMax;
  bool hittable = false;  // has a raycast target
  bool blocks = false;    // a blocker: hit anywhere on the screen
  Color tint;             // a button's state
  bool recolour = false;  // the tint replaces the colour (a disabled button)
  std::span<const UiPart> parts;  // its components the frame asks about, until the next build

  Rect screen() const;  // screen pixels, y up
};

class UiTree {
public:
  // Lays out the canvases (already in drawing order) of a world whose
  // structure is at `structureVersion`.
  void build(std::span<UiCanvas* const> canvases, std::uint64_t structureVersion);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The topmost element hit at `point` (screen pixels, y up), or null.
  GameObject* hit(Vec2 point) const;

private:
  struct Clip {
    bool on = false;
    Vec2 min, max;
  };
  void visit(std::uint32_t index, UiCanvas& canvas, const Rect& parentArea, Vec2 scale, Vec2 offset, Clip clip);

  UiStructure structure_;
  std::vector<UiNode> nodes_;            // kept between frames, so its buffer is reused
  std::vector<RectTransform*> children_;  // scratch for a layout group's children
};

}  // namespace engine
