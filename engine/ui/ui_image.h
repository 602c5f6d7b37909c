#pragma once
// A picture filling its element, tinted. Sliced, the picture's borders (in
// its own SVG units, one a canvas unit) keep their size at any element size
// and only the middle stretches, so panel corners stay sharp. Without a
// picture it fills the rectangle with its colour. Registered as "Image".

#include <array>

#include "engine/assets/asset.h"
#include "engine/draw/picture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced };

template <>
struct EnumNames<ImageType> {
  static constexpr std::string_view typeName = "ImageType";
  static constexpr std::array<std::string_view, 2> names{"Simple", "Sliced"};
};

struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  void fields(FieldVisitor& v) { v("left", left)("bottom", bottom)("right", right)("top", top); }
};

class UiImage : public Graphic {
public:
  AssetRef<Picture> picture;
  ImageType type = ImageType::Simple;
  SliceBorder border;

  void fields(FieldVisitor& v) override {
    Graphic::fields(v);
    v("picture", picture)("type", type)("border", border);
  }

  void draw(const UiPaint& paint) override;

private:
  void drawSliced(const UiPaint& paint, Color tint);
};

}  // namespace engine
