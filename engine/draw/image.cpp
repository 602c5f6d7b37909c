/*
 * Moves pictures between PNG files and tightly packed RGBA bytes, with an SDL surface as the
 * go-between; an SDL failure becomes an exception carrying its error text.
 */
#include "engine/draw/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace engine {

Color Image::at(int x, int y) const {
  // Both x and y must lie inside the picture. At width 10, pixel (2, 3) starts at byte (3 * 10 +
  // 2) * 4 = 128.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Image readPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!surface) throw std::runtime_error("cannot convert " + file.string() + ": " + SDL_GetError());
  Image image{surface->w, surface->h, std::vector<std::uint8_t>(static_cast<size_t>(surface->w * surface->h * 4))};
  // Rows are copied one at a time because a surface's pitch may exceed width * 4 with padding,
  // which rgba has no room for.
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(image.rgba.data() + static_cast<size_t>(y * surface->w * 4),
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                static_cast<size_t>(surface->w * 4));
  }
  SDL_FreeSurface(surface);
  return image;
}

void writePng(const Image& image, const std::filesystem::path& file) {
  // The surface borrows the image's pixels: rgba must hold width * height * 4 bytes, and freeing
  // the surface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace engine
