#pragma once
// A label: a string in a font, drawn crisp by rasterising it at the size it
// shows on the screen (fontSize canvas units × the canvas scale), aligned in
// its element, wrapped to its width if asked, with an outline and a shadow.
// Texts come from the device's text cache, so an unchanged label costs a
// look-up a frame and allocates nothing.

#include <string>

#include "engine/assets/asset.h"
#include "engine/draw/text_cache.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
  std::string text;
  AssetRef<FontFace> font;  // none: DejaVu Sans Bold
  float fontSize = 32;      // canvas units
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = false;
  float lineSpacing = 1;
  float outlineWidth = 0;  // canvas units
  Color outlineColor{0, 0, 0, 1};
  Vec2 shadowOffset{0, 0};  // canvas units, y up
  Color shadowColor{0, 0, 0, 0.5f};

  void fields(FieldVisitor& v) override;
  void draw(const UiPaint& paint) override;

  // The style the text is rasterised in on a canvas of `canvasScale`, `width` canvas units wide.
  TextStyle style(float canvasScale, float width) const;
};

}  // namespace engine
