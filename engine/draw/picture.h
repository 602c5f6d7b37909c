#pragma once
// Pictures: SVG (or PNG) files, kept as their bytes and rasterised by the
// renderer at the size the screen needs. In an SVG, 100 user units are one
// world unit and the point (0, 0) of the viewBox is the picture's pivot.

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace engine {

class Picture : public Asset {
public:
  enum class Format { Svg, Png };

  Format format = Format::Svg;
  std::string bytes;
  Vec2 size{1, 1};         // in world units
  Vec2 pivot{0.5f, 0.5f};  // from the left and bottom edges, 0 to 1

  // The world-unit scale of SVG user units.
  static constexpr float SvgUnitsPerWorldUnit = 100.0f;
};

// File loaders, registered for ".svg" and ".png"; problems go to the context.
std::unique_ptr<Asset> loadSvgPicture(const std::string& bytes, ReadContext& ctx);
std::unique_ptr<Asset> loadPngPicture(const std::string& bytes, ReadContext& ctx);

}  // namespace engine
