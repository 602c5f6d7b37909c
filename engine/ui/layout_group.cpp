/*
 * Computes where a group's children go and writes it into their RectTransforms. Both kinds of
 * group work in offsets measured right and down from the inner upper-left corner: blockStart()
 * aligns the whole block, then place() turns each child's offset into anchors and a pivot
 * position. fittedSize() uses the same measurements to tell how large the element should be,
 * without changing anything.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayoutGroup::fields(FieldVisitor& v) {
  v("padding", padding)("childAlignment", childAlignment)("fitToChildren", fitToChildren);
}

// With both anchors on one point, sizeDelta is the whole size. The position is that of the pivot,
// and y is negated because canvas y runs up. With padding 10 left and 5 top, no offset, size
// 100x40 and a centred pivot, it is (60, -25), which puts the top edge 5 below the element's.
void LayoutGroup::place(RectTransform& child, Vec2 offset, Vec2 size) const {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {padding.left + offset.x + size.x * child.pivot.x,
                            -(padding.top + offset.y + size.y * (1 - child.pivot.y))};
}

// The fraction's y is 1 at the top while offsets run down, hence 1 - f.y. LowerCenter with a
// 100x50 block in a 300x200 area starts at (100, 150). A block larger than the area gets a
// negative start unless it is aligned left or top.
Vec2 LayoutGroup::blockStart(Vec2 area, Vec2 block) const {
  const Vec2 f = alignmentFraction(childAlignment);
  return {(area.x - block.x) * f.x, (area.y - block.y) * (1 - f.y)};
}

// ---- rows and columns ----

void LinearLayoutGroup::fields(FieldVisitor& v) {
  LayoutGroup::fields(v);
  v("spacing", spacing)("fillCrossAxis", fillCrossAxis);
}

float LinearLayoutGroup::length(const Rect& own, std::span<RectTransform* const> children) const {
  float total = horizontal_ ? padding.left + padding.right : padding.top + padding.bottom;
  for (const RectTransform* child : children) {
    const Vec2 size = child->placeIn(own).size();
    total += horizontal_ ? size.x : size.y;
  }
  // size() is unsigned, so size() - 1 would wrap for an empty list. Three children of 50 with
  // spacing 10 and padding 5 at both ends come to 180.
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  return total;
}

Vec2 LinearLayoutGroup::fittedSize(const Rect& own, std::span<RectTransform* const> children) const {
  const float along = length(own, children);
  return horizontal_ ? Vec2{along, own.height} : Vec2{own.width, along};
}

void LinearLayoutGroup::arrange(const Rect& own, std::span<RectTransform* const> children) const {
  const Vec2 area = inner(own.size());
  const float crossArea = horizontal_ ? area.y : area.x;
  // length() includes the padding but the inner area does not, so it is taken off again before
  // aligning.
  const float along = length(own, children) - (horizontal_ ? padding.left + padding.right : padding.top + padding.bottom);
  float cross = 0;
  for (const RectTransform* child : children) {
    const Vec2 size = child->placeIn(own).size();
    cross = std::max(cross, horizontal_ ? size.y : size.x);
  }
  if (fillCrossAxis) cross = crossArea;
  const Vec2 block = horizontal_ ? Vec2{along, cross} : Vec2{cross, along};
  const Vec2 start = blockStart(area, block);
  const Vec2 f = alignmentFraction(childAlignment);
  float at = 0;
  for (RectTransform* child : children) {
    // Measured before place() rewrites the anchors: a child stretched by its anchors is fixed at
    // the size it has now.
    Vec2 size = child->placeIn(own).size();
    if (fillCrossAxis) (horizontal_ ? size.y : size.x) = crossArea;
    // Each child aligned across the block as the block is in the element.
    const Vec2 offset = horizontal_ ? Vec2{start.x + at, start.y + (block.y - size.y) * (1 - f.y)}
                                    : Vec2{start.x + (block.x - size.x) * f.x, start.y + at};
    place(*child, offset, size);
    at += (horizontal_ ? size.x : size.y) + spacing;
  }
}

// ---- grids ----

void GridLayoutGroup::fields(FieldVisitor& v) {
  LayoutGroup::fields(v);
  v("cellSize", cellSize)("spacing", spacing)("columns", columns);
}

// n columns need n cells and n - 1 gaps, so one gap is added to the width before dividing: width
// 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The floor on the divisor avoids
// dividing by zero or less. The result is at least 1, as callers divide by it, and no more than
// the child count, so a short row is aligned by its real width.
int GridLayoutGroup::columnsFor(float width, size_t count) const {
  const int fit = columns > 0 ? columns
                              : static_cast<int>(std::floor((width + spacing.x) / std::max(1e-3f, cellSize.x + spacing.x)));
  return std::clamp(fit, 1, std::max(1, static_cast<int>(count)));
}

namespace {

float spanOf(int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0; }

}  // namespace

Vec2 GridLayoutGroup::fittedSize(const Rect& own, std::span<RectTransform* const> children) const {
  const int cols = columnsFor(inner(own.size()).x, children.size());
  // Rounds up: 7 children in 3 columns need 3 rows, and no children need none.
  const int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
  return {own.width, spanOf(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::arrange(const Rect& own, std::span<RectTransform* const> children) const {
  const Vec2 area = inner(own.size());
  const int count = static_cast<int>(children.size());
  const int cols = columnsFor(area.x, children.size());
  const int rows = (count + cols - 1) / cols;
  const Vec2 start = blockStart(area, {spanOf(std::min(count, cols), cellSize.x, spacing.x), spanOf(rows, cellSize.y, spacing.y)});
  for (int i = 0; i < count; ++i) {
    // Child 4 of a three-column grid lands in column 1, row 1, counting from 0. Its own size is
    // replaced by the cell size.
    const Vec2 offset{start.x + static_cast<float>(i % cols) * (cellSize.x + spacing.x),
                      start.y + static_cast<float>(i / cols) * (cellSize.y + spacing.y)};
    place(*children[static_cast<size_t>(i)], offset, cellSize);
  }
}

}  // namespace engine
