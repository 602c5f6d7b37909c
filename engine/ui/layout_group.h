#pragma once
// Places the active children of an element in a row, a column or a grid:
// padding inside the element, spacing between children, and the whole block
// aligned in what is left. Children are pinned to the element's upper-left
// corner and keep their size (or, with fillCrossAxis, take the whole height
// of a row or width of a column). With fitToChildren the element itself
// grows or shrinks along its axis to hold them (a scrolled list's content).

#include <span>

#include "engine/core/component.h"
#include "engine/ui/alignment.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  void fields(FieldVisitor& v) { v("left", left)("right", right)("top", top)("bottom", bottom); }
};

class LayoutGroup : public Component {
public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;
  bool fitToChildren = false;

  void fields(FieldVisitor& v) override;

  // The size the element needs to hold `children` when it is `own` now: its
  // own axis fitted, the other kept.
  virtual Vec2 fittedSize(const Rect& own, std::span<RectTransform* const> children) const = 0;
  // Places `children` inside `own` (canvas units).
  virtual void arrange(const Rect& own, std::span<RectTransform* const> children) const = 0;

protected:
  // Pins `child` to the upper-left of the element with its rectangle at
  // `offset` right and down from the inner upper-left corner.
  void place(RectTransform& child, Vec2 offset, Vec2 size) const;
  Vec2 inner(Vec2 size) const { return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom}; }
  // Where a block of `block` size starts inside an inner area of `area` size.
  Vec2 blockStart(Vec2 area, Vec2 block) const;
};

// A row (horizontal) or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
  float spacing = 0;
  bool fillCrossAxis = false;

  void fields(FieldVisitor& v) override;
  Vec2 fittedSize(const Rect& own, std::span<RectTransform* const> children) const override;
  void arrange(const Rect& own, std::span<RectTransform* const> children) const override;

protected:
  explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
  // Along the axis: the children, the spacing between them and the padding.
  float length(const Rect& own, std::span<RectTransform* const> children) const;
  bool horizontal_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
  HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
  VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size, row by row from the upper left; `columns` 0 fits as
// many as the width takes.
class GridLayoutGroup : public LayoutGroup {
public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 0;

  void fields(FieldVisitor& v) override;
  Vec2 fittedSize(const Rect& own, std::span<RectTransform* const> children) const override;
  void arrange(const Rect& own, std::span<RectTransform* const> children) const override;

private:
  int columnsFor(float width, size_t count) const;
};

}  // namespace engine
