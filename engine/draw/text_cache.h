#pragma once
// Text drawn into device textures at exactly the pixel size asked, so it is
// crisp at every screen density: lines aligned together, word wrap, an
// outline under the fill and a drop shadow under both, in one RGBA image.
// Kept by (face, text, style) and let go least recently used first once the
// textures pass a memory budget. SDL_ttf stays inside engine/draw.

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/draw/font_face.h"

namespace engine {

class RenderDevice;
struct DeviceTexture;

struct TextStyle {
  float pixelSize = 32;  // the font's size in screen pixels (canvas size × scale factor), rounded to whole ones
  Color color;
  Color outlineColor{0, 0, 0, 1};
  float outlinePixels = 0;
  Vec2 shadowOffset{0, 0};  // pixels, y down
  Color shadowColor{0, 0, 0, 0.5f};
  // Lines against each other; the picture is as wide as its widest line, so
  // a label places it in its rectangle by the same alignment.
  enum class Align { Left, Center, Right } align = Align::Center;
  bool wrap = false;
  float wrapWidth = 0;  // pixels of fill; a word longer than a line is broken
  float lineSpacing = 1;
};

class TextCache {
public:
  static constexpr std::size_t DefaultBudgetBytes = 16u << 20;

  explicit TextCache(RenderDevice& device, std::size_t budgetBytes = DefaultBudgetBytes);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The device's own cache, made on first use and closed with the device.
  static TextCache& of(RenderDevice& device);

  struct Rendered {
    DeviceTexture* texture = nullptr;  // null for empty text or a face with no font
    int width = 0;                     // pixels, outline and shadow included
    int height = 0;
  };
  // Valid until the next render: ask again each frame (a hit costs a look-up
  // and allocates nothing).
  const Rendered& render(const FontFace& face, std::string_view utf8, const TextStyle& style);
  // The size render makes, without drawing.
  Vec2 measure(const FontFace& face, std::string_view utf8, const TextStyle& style);

  struct Stats {
    int renders = 0;  // texts drawn into a texture
    int hits = 0;     // renders answered from the cache
    int evictions = 0;
    std::size_t bytes = 0;  // of the textures kept
  };
  const Stats& stats() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
