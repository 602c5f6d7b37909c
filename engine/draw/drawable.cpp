/*
 * Keeps the draw system's list free of dead drawables: one leaves on disable, or on destruction if
 * still listed.
 */
#include "engine/draw/drawable.h"

#include "engine/draw/draw_system.h"

namespace engine {

Drawable::~Drawable() {
  if (drawSystem_) drawSystem_->leave(*this);
}

void Drawable::onEnable() {
  if (DrawSystem* system = DrawSystem::of(world())) system->join(*this);
  onDrawableEnable();
}

void Drawable::onDisable() {
  if (drawSystem_) drawSystem_->leave(*this);
}

}  // namespace engine
