#pragma once
// Anything the drawing system draws: drawn in order of sorting layer, then
// sorting order, then creation.

#include "engine/core/component.h"

namespace engine {

class Canvas;

class Drawable : public Component {
public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  void fields(FieldVisitor& v) override { v("sortingLayer", sortingLayer)("sortingOrder", sortingOrder); }

  virtual void draw(Canvas& canvas) = 0;
};

}  // namespace engine
