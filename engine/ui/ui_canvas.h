#pragma once
// The root of an interface: its elements are the RectTransform objects under
// it. A canvas covers the whole screen, scaled so that a layout made for
// `referenceResolution` fits any other screen: matchWidthOrHeight 0 fits the
// width, 1 the height, and values in between blend the two logarithmically.
// Canvases are drawn above the world, lowest sortingOrder first.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The screen the interface of a world is laid out for, in pixels; the UI
// system sets it from the render device each frame, tests set it directly.
struct UiScreen {
  Vec2 pixels{1280, 720};
  static UiScreen& of(World& world) { return world.service<UiScreen>(); }
};

class UiCanvas;

// The canvases live in a world, in the order they were enabled.
struct UiCanvases {
  std::vector<UiCanvas*> live;
};

class UiCanvas : public Component {
public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;
  int sortingOrder = 1000;

  void fields(FieldVisitor& v) override;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole screen in canvas units.
  Rect rect() const;

  static float scaleFor(Vec2 screenPixels, Vec2 referenceResolution, float matchWidthOrHeight);

protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
