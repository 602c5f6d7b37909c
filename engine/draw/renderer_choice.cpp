#include "engine/draw/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::string lowercase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool softwareGl(std::string_view glRenderer) {
  // Mesa's three, Google's (alone or under ANGLE), Windows' and Apple's fallbacks.
  static constexpr std::array<std::string_view, 7> Names{
      "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic", "apple software renderer"};
  const std::string name = lowercase(glRenderer);
  return std::any_of(Names.begin(), Names.end(), [&](std::string_view n) { return name.find(n) != std::string::npos; });
}

std::optional<RendererKind> forcedRenderer(const char* value) {
  if (!value || !*value) return std::nullopt;
  const std::string wanted = lowercase(value);
  if (wanted == "software") return RendererKind::Software;
  if (wanted == "accelerated") return RendererKind::Accelerated;
  throw std::invalid_argument(std::string(RendererVariable) + "=" + value + ": wants software or accelerated");
}

}  // namespace engine
