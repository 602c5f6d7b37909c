#pragma once
// Anything the drawing system draws: drawn in order of sorting layer, then
// sorting order, then the order they were first enabled in. While enabled on
// an active object, a drawable is on its world's draw system's list.

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class Canvas;
class DrawSystem;

class Drawable : public Component {
public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  ~Drawable() override;

  void fields(FieldVisitor& v) override { v("sortingLayer", sortingLayer)("sortingOrder", sortingOrder); }

  virtual void draw(Canvas& canvas) = 0;

protected:
  // Final so no subclass can forget to join the list; they hook in below.
  void onEnable() final;
  void onDisable() final;
  virtual void onDrawableEnable() {}

private:
  friend class DrawSystem;

  DrawSystem* drawSystem_ = nullptr;  // whose list this is on, while on one
  std::uint64_t drawSequence_ = 0;    // the place among equal sorting keys; 0 until first listed
};

}  // namespace engine
