#include "engine/draw/draw_system.h"

#include <algorithm>

#include "engine/draw/camera.h"
#include "engine/draw/draw_replay.h"
#include "engine/draw/drawable.h"
#include "engine/draw/render_device.h"

namespace engine {

namespace {

template <class T>
void unlist(std::vector<T*>& list, T& item) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

DrawSystem::DrawSystem(World& world, RenderDevice& device) : world_(world), device_(device), canvas_(device) {
  world.addSystem(*this);
  // Places among equal sorting keys follow creation for what exists already,
  // inactive objects included, so none keeps a place from an earlier system.
  for (Drawable* d : world.findObjectsOfType<Drawable>(true)) {
    number(*d);
    if (d->isActiveAndEnabled()) join(*d);
  }
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (c->isActiveAndEnabled()) join(*c);
  }
}

DrawSystem::~DrawSystem() {
  for (Drawable* d : drawables_) d->drawSystem_ = nullptr;
  for (Drawable* d : numbered_) d->numberedBy_ = nullptr;
  for (Camera* c : cameras_) c->drawSystem_ = nullptr;
  world_.removeSystem(*this);
}

void DrawSystem::join(Drawable& drawable) {
  if (drawable.drawSystem_ == this) return;
  drawable.drawSystem_ = this;
  number(drawable);
  drawables_.push_back(&drawable);
}

void DrawSystem::number(Drawable& drawable) {
  if (drawable.numberedBy_ == this) return;
  drawable.numberedBy_ = this;
  drawable.drawSequence_ = ++lastSequence_;  // in the order they come, so the list stays sorted
  numbered_.push_back(&drawable);
}

void DrawSystem::forget(Drawable& drawable) {
  drawable.numberedBy_ = nullptr;
  unlist(numbered_, drawable);
}

void DrawSystem::leave(Drawable& drawable) {
  drawable.drawSystem_ = nullptr;
  unlist(drawables_, drawable);
}

void DrawSystem::join(Camera& camera) {
  if (camera.drawSystem_ == this) return;
  camera.drawSystem_ = this;
  // Set at once, so conversions made before the next beginFrame() already use the real output
  // size.
  camera.setPixelSize(device_.outputWidth(), device_.outputHeight());
  cameras_.push_back(&camera);
}

void DrawSystem::leave(Camera& camera) {
  camera.drawSystem_ = nullptr;
  unlist(cameras_, camera);
}

void DrawSystem::beginFrame(World&) {
  for (Camera* camera : cameras_) camera->setPixelSize(device_.outputWidth(), device_.outputHeight());
}

void DrawSystem::draw(World&) {
  Camera* camera = cameras_.empty() ? nullptr : cameras_.front();
  device_.beginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  if (!camera) return;
  DrawReplay* replay = DrawReplay::find(world_);
  if (replay && replay->isShowing()) {
    drawRecorded(*camera, *replay);
    return;
  }

  // A copy, so a drawable that leaves while others draw cannot disturb the walk.
  drawOrder_.assign(drawables_.begin(), drawables_.end());
  std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Drawable* a, const Drawable* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->drawSequence_ < b->drawSequence_;
  });
  canvas_.begin(*camera);
  for (Drawable* d : drawOrder_) d->draw(canvas_);
  canvas_.flush();
  if (replay && replay->isRecording()) replay->recording().record(world_.time().time(), drawOrder_);
}

void DrawSystem::drawRecorded(Camera& camera, const DrawReplay& replay) {
  const std::optional<PoseRecording::Frame> frame = replay.recording().frameAt(replay.shownTime());
  if (const std::optional<DrawnView>& view = replay.view()) {
    canvas_.begin(camera, view->centre, view->orthographicSize);
  } else {
    canvas_.begin(camera);
  }
  if (frame) {
    // In the order drawn then, shown or hidden since; what has been destroyed is left out.
    // std::lower_bound, not std::ranges': the web build's libc++ lacks the ranges algorithms.
    auto before = [](const Drawable* d, auto sequence) { return d->drawSequence_ < sequence; };
    for (const RecordedPose& recorded : frame->poses) {
      auto it = std::lower_bound(numbered_.begin(), numbered_.end(), recorded.drawable, before);
      if (it != numbered_.end() && (*it)->drawSequence_ == recorded.drawable && (*it)->drawnFromPose()) {
        (*it)->drawAs(canvas_, recorded.pose);
      }
    }
  }
  canvas_.flush();
}

}  // namespace engine
