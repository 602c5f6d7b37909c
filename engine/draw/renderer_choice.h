#pragma once
// Which of SDL's renderers draws a window. An OpenGL that rasterises on the
// processor (a machine or a virtual screen without a GPU) spends many times
// the processor time and memory of SDL's own software renderer for the same
// frame, so the accelerated renderer is kept only over a real GPU.

#include <optional>
#include <string_view>

namespace engine {

enum class RendererKind { Accelerated, Software };

// Set to "software" or "accelerated", forces that renderer.
inline constexpr const char* RendererVariable = "RAGDUEL_RENDERER";

// Whether an OpenGL's GL_RENDERER names a rasteriser that runs on the processor.
bool softwareGl(std::string_view glRenderer);

// The renderer `value` (RAGDUEL_RENDERER's, null or empty when unset) forces;
// throws std::invalid_argument naming the variable for any other value.
std::optional<RendererKind> forcedRenderer(const char* value);

}  // namespace engine
