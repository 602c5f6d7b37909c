#include "engine/draw/texture_scroller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/draw/sprite.h"

namespace engine {

namespace {

// Into [0, 1): the offset stays small, so hours of scrolling lose no precision.
float wrapped(float x) {
  const float w = x - std::floor(x);
  return w < 1.0f ? w : 0.0f;  // a tiny negative x rounds up to exactly 1
}

}  // namespace

void TextureScroller::update() {
  Sprite* sprite = getComponent<Sprite>();
  if (!sprite) return;
  const float dt = static_cast<float>(world().time().deltaTime());
  sprite->textureOffset = {wrapped(sprite->textureOffset.x + speed.x * dt),
                           wrapped(sprite->textureOffset.y + speed.y * dt)};
}

}  // namespace engine
