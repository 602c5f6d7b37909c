// A picture as the game loads it: the check first, then, for what it lets
// through, SDL_image's decoder at the loader's probe size and at a drawn size.
// A crash or stall here is one the check should have refused.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "engine/draw/picture.h"
#include "engine/draw/picture_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::ReadContext ctx("fuzz.svg");
  if (!engine::loadSvgPicture(bytes, ctx)) return 0;
  if (SDL_Surface* drawn = engine::decodePicture(bytes, engine::Picture::Format::Svg, 96, 96)) SDL_FreeSurface(drawn);
  return 0;
}
