#include "engine/draw/draw_system.h"

#include <algorithm>

#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/drawable.h"
#include "engine/draw/render_device.h"

namespace engine {

void DrawSystem::beginFrame(World& world) {
  for (Camera* camera : world.findObjectsOfType<Camera>()) {
    camera->setPixelSize(device_.outputWidth(), device_.outputHeight());
  }
}

void DrawSystem::draw(World& world) {
  Camera* camera = nullptr;
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (c->isActiveAndEnabled()) {
      camera = c;
      break;
    }
  }
  device_.beginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  if (!camera) return;
  camera->setPixelSize(device_.outputWidth(), device_.outputHeight());

  std::vector<Drawable*> drawables = world.findObjectsOfType<Drawable>();
  std::erase_if(drawables, [](const Drawable* d) { return !d->isActiveAndEnabled(); });
  std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
    return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer : a->sortingOrder < b->sortingOrder;
  });
  Canvas canvas(device_, *camera);
  for (Drawable* d : drawables) d->draw(canvas);
}

}  // namespace engine
