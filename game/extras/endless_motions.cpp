/*
 * Small independent components that rewrite their object's transform or sprite offset as the game
 * runs.
 */
#include "game/extras/endless_motions.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/draw/camera.h"
#include "engine/draw/sprite.h"

namespace game {

void fly::update() {
  const engine::Vec3 p = transform().position();
  // Step is added once a frame, whatever the frame's length.
  transform().setPosition({p.x, p.y, p.z + Step});
}

// The first camera of the scene is the one drawn through.
void BillBoard::update() {
  // Copies the camera's whole rotation; without a camera the object keeps its last one.
  if (auto* camera = world().findObjectOfType<engine::Camera>()) transform().setRotation(camera->transform().rotation());
}

void New_UVScroller::fixedUpdate() {
  if (auto* sprite = getComponent<engine::Sprite>()) {
    const float step = static_cast<float>(world().time().fixedDeltaTime());
    sprite->textureOffset = {step * speedx, step * speedy};
  }
}

void disc_rotate::update() {
  const float dt = static_cast<float>(world().time().deltaTime());
  // Scaled by the frame's length: a rotate_z of 90 adds 1.8 in a frame of 0.02 s.
  transform().setLocalRotation(transform().localRotation() + rotate_z * dt);
}

}  // namespace game
