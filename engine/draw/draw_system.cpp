#include "engine/draw/draw_system.h"

#include <algorithm>

#include "engine/draw/camera.h"
#include "engine/draw/drawable.h"
#include "engine/draw/render_device.h"

namespace engine {

void DrawSystem::beginFrame(World& world) {
  for (Camera* camera : world.findObjectsOfType<Camera>()) {
    camera->setPixelSize(device_.outputWidth(), device_.outputHeight());
  }
}

void DrawSystem::draw(World& world) {
  // One pass finds the camera and the drawables; cameras are looked for
  // again (not kept from beginFrame) as the frame may have added some.
  Camera* camera = nullptr;
  drawables_.clear();
  for (Component* c : world.findObjectsOfType<Component>()) {
    if (!camera) {
      if (auto* found = dynamic_cast<Camera*>(c); found && found->isActiveAndEnabled()) camera = found;
    }
    if (auto* d = dynamic_cast<Drawable*>(c); d && d->isActiveAndEnabled()) drawables_.push_back(d);
  }
  device_.beginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  if (!camera) return;
  camera->setPixelSize(device_.outputWidth(), device_.outputHeight());

  std::stable_sort(drawables_.begin(), drawables_.end(), [](const Drawable* a, const Drawable* b) {
    return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer : a->sortingOrder < b->sortingOrder;
  });
  canvas_.begin(*camera);
  for (Drawable* d : drawables_) d->draw(canvas_);
  canvas_.flush();
}

}  // namespace engine
