#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/draw/canvas.h"

namespace engine {

void UiImage::draw(const UiPaint& paint) {
  const Color tint = paint.shade(color);
  if (tint.a <= 0) return;  // an invisible hit area
  if (!picture) return paint.canvas.quad(cornersOf(paint.screen), tint);
  if (type == ImageType::Sliced) return drawSliced(paint, tint);
  paint.canvas.picture(*picture, cornersOf(paint.screen), {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, tint);
}

void UiImage::drawSliced(const UiPaint& paint, Color tint) {
  const Vec2 units = picture->size * Picture::SvgUnitsPerWorldUnit;  // the picture in its own units
  const Rect& r = paint.screen;
  // Borders on screen, shrunk together where the element is smaller than they are.
  float left = border.left * paint.pixelsPerUnit, right = border.right * paint.pixelsPerUnit;
  float bottom = border.bottom * paint.pixelsPerUnit, top = border.top * paint.pixelsPerUnit;
  if (left + right > r.width && left + right > 0) {
    const float f = r.width / (left + right);
    left *= f, right *= f;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float f = r.height / (bottom + top);
    bottom *= f, top *= f;
  }
  const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const std::array<float, 4> us{0, border.left / units.x, 1 - border.right / units.x, 1};
  const std::array<float, 4> vs{1, 1 - border.bottom / units.y, border.top / units.y, 0};  // y down in the picture
  // The whole picture rasterised at one of its units a canvas unit, so the corners show texel for pixel.
  const float pictureHeight = units.y * paint.pixelsPerUnit;
  for (size_t j = 0; j < 3; ++j) {
    for (size_t i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      paint.canvas.picture(*picture, {Vec2{xs[i], ys[j]}, Vec2{xs[i + 1], ys[j]}, Vec2{xs[i + 1], ys[j + 1]}, Vec2{xs[i], ys[j + 1]}},
                           {Vec2{us[i], vs[j]}, Vec2{us[i + 1], vs[j]}, Vec2{us[i + 1], vs[j + 1]}, Vec2{us[i], vs[j + 1]}},
                           tint, pictureHeight);
    }
  }
}

}  // namespace engine
