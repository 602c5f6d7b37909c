#include "engine/ui/ui_system.h"

#include "engine/draw/render_device.h"
#include "engine/platform/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_events.h"

namespace engine {

UiSystem::UiSystem(World& world, RenderDevice& device) : world_(world), device_(&device) {
  canvas_.emplace(device);
  world.addSystem(*this);
}

UiSystem::UiSystem(World& world) : world_(world), device_(nullptr) { world.addSystem(*this); }

UiSystem::~UiSystem() { world_.removeSystem(*this); }

void UiSystem::layout() {
  if (device_) {
    UiScreen::of(world_).pixels = {static_cast<float>(device_->outputWidth()), static_cast<float>(device_->outputHeight())};
  }
  // By sorting order, ties in the order enabled (an insertion sort: few, and nothing allocated).
  const std::vector<UiCanvas*>& live = world_.service<UiCanvases>().live;
  order_.assign(live.begin(), live.end());
  for (size_t i = 1; i < order_.size(); ++i) {
    for (size_t j = i; j > 0 && order_[j - 1]->sortingOrder > order_[j]->sortingOrder; --j) {
      std::swap(order_[j - 1], order_[j]);
    }
  }
  tree_.build(order_, world_.structureVersion());
}

void UiSystem::beginFrame(World&) {
  // Laid out first, so touches are tested against this frame's positions.
  layout();
  routeTouches();
}

void UiSystem::routeTouches() {
  const float height = UiScreen::of(world_).pixels.y;
  UiEvents& events = UiEvents::of(world_);
  for (const Touch& touch : Input::of(world_).touches()) {
    // On a screen 800 high, a touch at y 100 from the top becomes 700.
    const Vec2 at{touch.position.x, height - touch.position.y};  // y up, as the interface is laid out
    switch (touch.phase) {
      case TouchPhase::Began: events.pointerDown(touch.id, tree_.hit(at), at); break;
      case TouchPhase::Moved: events.pointerMove(touch.id, at); break;
      case TouchPhase::Ended: events.pointerUp(touch.id, tree_.hit(at), at); break;
      case TouchPhase::Stationary: break;
    }
  }
}

void UiSystem::draw(World&) {
  if (!device_) return;
  layout();
  Canvas& canvas = *canvas_;
  canvas.beginScreen(UiScreen::of(world_).pixels);
  for (const UiNode& node : tree_.nodes()) {
    if (node.clipped) {
      canvas.clipTo(node.clipMin, node.clipMax);
    } else {
      canvas.noClip();
    }
    const UiPaint paint{canvas, *device_, defaultFont_, node.screen(), node.scale.x, node.canvas->scaleFactor(), node.tint,
                        node.recolour};
    for (const UiPart& part : node.parts) {
      if (Graphic* graphic = part.enabledAs<Graphic>()) graphic->draw(paint);
    }
  }
  canvas.flush();
}

}  // namespace engine
