#include "engine/draw/drawable.h"

#include "engine/core/game_object.h"
#include "engine/draw/draw_system.h"

namespace engine {

Drawable::~Drawable() {
  if (drawSystem_) drawSystem_->leave(*this);
  if (numberedBy_) numberedBy_->forget(*this);
}

void Drawable::onEnable() {
  if (DrawSystem* system = DrawSystem::of(world())) system->join(*this);
  onDrawableEnable();
}

DrawnPose Drawable::pose() const { return {transform().worldPlacement(), poseColor()}; }

Placement Drawable::drawnPlacement() const { return shown_ ? shown_->placement : transform().worldPlacement(); }

void Drawable::drawAs(Canvas& canvas, const DrawnPose& shown) {
  shown_ = &shown;
  draw(canvas);
  shown_ = nullptr;
}

void Drawable::onDisable() {
  if (drawSystem_) drawSystem_->leave(*this);
}

}  // namespace engine
