#include "engine/ui/ui_system.h"

#include "engine/draw/render_device.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

UiSystem::UiSystem(World& world, RenderDevice& device) : world_(world), device_(device), canvas_(device) {
  world.addSystem(*this);
}

UiSystem::~UiSystem() { world_.removeSystem(*this); }

void UiSystem::beginFrame(World& world) {
  UiScreen::of(world).pixels = {static_cast<float>(device_.outputWidth()), static_cast<float>(device_.outputHeight())};
}

void UiSystem::draw(World&) {}

}  // namespace engine
