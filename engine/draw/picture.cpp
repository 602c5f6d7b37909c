/*
 * Turns the bytes of SVG and PNG files into Picture assets. Both loaders decode once to test the
 * file (and, for PNG, to measure it), then drop the pixels and keep the bytes. A failure goes to
 * the context and gives null.
 */
#include "engine/draw/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <regex>

#include "engine/draw/picture_decode.h"

namespace engine {

// Null when decoding fails; otherwise the caller frees the surface. Width and height count only
// for SVG, as a PNG decodes at its own size.
SDL_Surface* decodePicture(const std::string& bytes, Picture::Format format, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (format == Picture::Format::Png) return IMG_LoadTyped_RW(rw, 1, "PNG");  // closes rw
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  // The sized SVG loader leaves the stream open, unlike the PNG call above.
  SDL_RWclose(rw);
  return surface;
}

std::unique_ptr<Asset> loadSvgPicture(const std::string& bytes, ReadContext& ctx) {
  static const std::regex viewBox(R"re(<svg[^>]*\bviewBox\s*=\s*"\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)\s*")re");
  std::smatch match;
  if (!std::regex_search(bytes, match, viewBox)) {
    ctx.error("an SVG picture needs a viewBox on its <svg> element (its origin is the pivot)");
    return nullptr;
  }
  const float minX = std::stof(match[1]), minY = std::stof(match[2]);
  const float width = std::stof(match[3]), height = std::stof(match[4]);
  if (width <= 0 || height <= 0) {
    ctx.error("the viewBox must have a positive width and height");
    return nullptr;
  }
  // Rasterise a thumbnail to learn whether the file can be drawn at all.
  SDL_Surface* probe = decodePicture(bytes, Picture::Format::Svg, 8, 8);
  if (!probe) {
    ctx.error(std::string("the SVG cannot be drawn: ") + IMG_GetError());
    return nullptr;
  }
  SDL_FreeSurface(probe);

  auto picture = std::make_unique<Picture>();
  picture->format = Picture::Format::Svg;
  picture->bytes = bytes;
  picture->size = {width / Picture::SvgUnitsPerWorldUnit, height / Picture::SvgUnitsPerWorldUnit};
  // SVG y grows downwards; the pivot is measured from the bottom edge.
  picture->pivot = {-minX / width, (minY + height) / height};
  return picture;
}

std::unique_ptr<Asset> loadPngPicture(const std::string& bytes, ReadContext& ctx) {
  SDL_Surface* surface = decodePicture(bytes, Picture::Format::Png, 0, 0);
  if (!surface) {
    ctx.error(std::string("the PNG cannot be read: ") + IMG_GetError());
    return nullptr;
  }
  auto picture = std::make_unique<Picture>();
  picture->format = Picture::Format::Png;
  picture->bytes = bytes;
  // Pixels count as SVG units, so 200 by 100 pixels make 2 by 1 world units; the pivot stays at
  // its default, the centre.
  picture->size = {surface->w / Picture::SvgUnitsPerWorldUnit, surface->h / Picture::SvgUnitsPerWorldUnit};
  SDL_FreeSurface(surface);
  return picture;
}

}  // namespace engine
