#pragma once
// Decoding a picture's bytes into pixels: loading decodes to check the file,
// the renderer to rasterise it.

#include <string>

#include "engine/draw/picture.h"

struct SDL_Surface;

namespace engine {

// An SVG rasterised at width × height pixels, a PNG at its stored size (the
// size is ignored). Null on failure, with the reason in IMG_GetError().
SDL_Surface* decodePicture(const std::string& bytes, Picture::Format format, int width, int height);

}  // namespace engine
