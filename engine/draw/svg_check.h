#pragma once
// The check every SVG passes before the decoder sees it. The decoder (SDL_image's
// nanosvg) trusts its input: a number beyond a float, scales that multiply
// past one, an empty transform argument or a fine dash along a long stroke
// crash or stall it. The check reads the text as the decoder splits it (a tag
// runs from '<' to the next '>', values sit in quotes, a group's transform
// lasts to its end tag), in one pass without backtracking, and refuses what
// could hurt it. Pure: bytes in, verdict out, so tests and fuzzers call it
// directly.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SvgViewBox {
  float minX = 0, minY = 0, width = 0, height = 0;
};

struct SvgProblem {
  std::string element;    // the element's name; empty when the file as a whole is wrong
  std::string attribute;  // empty when the element itself is wrong
  std::string reason;
};

struct SvgCheck {
  SvgViewBox viewBox;                 // of the <svg> element, when there is no problem
  std::optional<SvgProblem> problem;  // the first one found
};

// The sane sizes of a picture.
inline constexpr std::size_t MaxSvgBytes = 256 * 1024;
inline constexpr double MaxSvgNumber = 1e5;       // any number, in any unit
inline constexpr std::size_t MaxSvgNumberChars = 63;  // the decoder reads no more of one
inline constexpr double MaxSvgScale = 1e4;        // what transforms in force together may scale by
inline constexpr double MinSvgViewBoxSide = 0.01;
inline constexpr double MaxSvgAspect = 64;  // the longer side of the viewBox over the shorter
// Drawing time grows with shapes times pixels, and with the points of paths:
// these keep the worst picture to a few seconds at 1024 pixels.
inline constexpr std::size_t MaxSvgShapes = 256;
inline constexpr std::size_t MaxSvgPathNumbers = 4096;  // in every "d" and "points" together

SvgCheck checkSvg(std::string_view text);

}  // namespace engine
