/*
 * Collects key and touch events as they arrive and turns them into a per-frame state when the
 * world begins a frame. Between frames the feeding calls only update counters, held flags and the
 * touch feed; beginFrame then samples and resets them, so a press shorter than a frame is still
 * seen.
 */
#include "engine/platform/input.h"

#include <algorithm>

namespace engine {

Input::Input(World& world) : world_(world) {
  world_.hooks().frameBegin.subscribe(this, [this] { beginFrame(); });
}

Input::~Input() { world_.hooks().frameBegin.unsubscribe(this); }

void Input::press(Key key) {
  if (key == Key::Count) return;
  // Repeats of a held key are not new presses.
  if (!held_[index(key)]) ++downsSinceLastFrame_[index(key)];
  held_[index(key)] = true;
}

void Input::release(Key key) {
  if (key == Key::Count) return;
  held_[index(key)] = false;
}

// Leaves held_ alone, so it needs no matching release.
void Input::pressTwice(Key key) {
  if (key == Key::Count) return;
  ++downsSinceLastFrame_[index(key)];
  twiceSinceLastFrame_[index(key)] = true;
}

Input::TouchFeed* Input::fed(int id) {
  // The newest of that id: a finger lifted and put down again between two
  // frames is two touches, the first one lifted.
  const auto found = std::find_if(feed_.rbegin(), feed_.rend(), [id](const TouchFeed& t) { return t.id == id; });
  return found == feed_.rend() || found->up ? nullptr : &*found;
}

void Input::touchDown(int id, Vec2 pixels) {
  // A second down for a finger not yet lifted counts as a move, keeping one entry per live touch.
  if (TouchFeed* touch = fed(id)) {
    touch->position = pixels;
    touch->moved = true;
    return;
  }
  feed_.push_back({id, pixels, true});
}

void Input::touchMove(int id, Vec2 pixels) {
  TouchFeed* touch = fed(id);
  if (touch == nullptr || touch->position == pixels) return;
  touch->position = pixels;
  touch->moved = true;
}

void Input::touchUp(int id, Vec2 pixels) {
  TouchFeed* touch = fed(id);
  if (touch == nullptr) return;
  touch->position = pixels;
  touch->up = true;
}

void Input::setScreenSize(int width, int height) {
  // At least 1, because viewportOf divides by both sizes.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// Flips y so that 0 is the bottom: on a 1280 x 720 screen, pixel (320, 180) becomes (0.25, 0.75).
Vec2 Input::viewportOf(Vec2 pixels) const {
  return {pixels.x / static_cast<float>(screenWidth_), 1 - pixels.y / static_cast<float>(screenHeight_)};
}

void Input::beginFrame() {
  sampleKeys();
  sampleTouches();
}

void Input::sampleKeys() {
  const double now = world_.time().unscaledTime();
  for (size_t k = 0; k < KeyCount; ++k) {
    const int downs = downsSinceLastFrame_[k];
    downThisFrame_[k] = downs > 0;
    twiceThisFrame_[k] = false;
    if (downs > 0) {
      // Times are those of the sampling frame, so two presses within one frame are caught by the
      // count instead.
      const bool soonAfterLast = everDown_[k] && now - lastDownTime_[k] <= doublePressInterval;
      twiceThisFrame_[k] = twiceSinceLastFrame_[k] || downs > 1 || soonAfterLast;
      // A third quick press starts the next double press, not another one.
      everDown_[k] = !twiceThisFrame_[k];
      lastDownTime_[k] = now;
    }
  }
  downsSinceLastFrame_.fill(0);
  twiceSinceLastFrame_.fill(false);
}

// A touch put down and lifted between two frames reads Began in the first, keeps its up flag, and
// reads Ended in the second before it leaves the feed.
void Input::sampleTouches() {
  touches_.clear();
  std::vector<TouchFeed> stillDown;
  for (TouchFeed& fed : feed_) {
    TouchPhase phase = TouchPhase::Stationary;
    if (fed.down) {
      phase = TouchPhase::Began;  // even if it was lifted already: Ended comes next frame
    } else if (fed.up) {
      phase = TouchPhase::Ended;
    } else if (fed.moved) {
      phase = TouchPhase::Moved;
    }
    touches_.push_back({fed.id, phase, fed.position, viewportOf(fed.position)});
    if (phase == TouchPhase::Ended) continue;
    fed.down = fed.moved = false;
    stillDown.push_back(fed);
  }
  feed_ = std::move(stillDown);
}

}  // namespace engine
