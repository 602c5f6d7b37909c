/*
 * Moves the sibling Sprite's texture offset on by speed times the frame's delta time at each
 * update; without a Sprite it does nothing.
 */
#include "engine/draw/texture_scroller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/draw/sprite.h"

namespace engine {

void TextureScroller::update() {
  Sprite* sprite = getComponent<Sprite>();
  if (!sprite) return;
  const float dt = static_cast<float>(world().time().deltaTime());
  sprite->textureOffset = {wrap01(sprite->textureOffset.x + speed.x * dt),
                           wrap01(sprite->textureOffset.y + speed.y * dt)};
}

}  // namespace engine
