#include "engine/platform/input.h"

namespace engine {

Input::Input(World& world) : world_(world) {
  world_.hooks().frameBegin.subscribe(this, [this] { beginFrame(); });
}

Input::~Input() { world_.hooks().frameBegin.unsubscribe(this); }

void Input::press(Key key) {
  if (key == Key::Count) return;
  // Repeats of a held key are not new presses.
  if (!held_[index(key)]) downSinceLastFrame_[index(key)] = true;
  held_[index(key)] = true;
}

void Input::release(Key key) {
  if (key == Key::Count) return;
  held_[index(key)] = false;
}

void Input::beginFrame() {
  downThisFrame_ = downSinceLastFrame_;
  downSinceLastFrame_.fill(false);
}

}  // namespace engine
