/*
 * Moves two-component values along easing curves, each reached through a read and a write
 * function, so one code path serves positions, scales and alpha. The public methods wrap their
 * target in such a pair and hand it to add, which queues it in requested_. lateFrame moves the
 * queue into running_, marks dead tweens done and advances the others, and advance turns elapsed
 * time into an eased fraction and writes the result. Cancelling only sets done; the entry is
 * erased at the end of lateFrame.
 */
#include "engine/ui/tween.h"

#include <cmath>

#include <tweeny/easing.h>

#include "engine/ui/rect_transform.h"

// tweeny gives the easing curves; its tween objects count time in whole
// duration units, so the timing here is our own, in seconds.

namespace engine {

namespace {

// A template because each tweeny easing is a type of its own. Running it from 0 to 1 gives
// progress, which advance then applies to the real values.
template <class Easing>
float run(const Easing& easing, float t) {
  return easing.run(t, 0.0f, 1.0f);
}

float curve(Ease e, float t) {
  using E = tweeny::easing;
  switch (e) {
    case Ease::Linear: return run(E::linear, t);
    case Ease::InQuad: return run(E::quadraticIn, t);
    case Ease::OutQuad: return run(E::quadraticOut, t);
    case Ease::InOutQuad: return run(E::quadraticInOut, t);
    case Ease::InCubic: return run(E::cubicIn, t);
    case Ease::OutCubic: return run(E::cubicOut, t);
    case Ease::InOutCubic: return run(E::cubicInOut, t);
    case Ease::InQuart: return run(E::quarticIn, t);
    case Ease::OutQuart: return run(E::quarticOut, t);
    case Ease::InOutQuart: return run(E::quarticInOut, t);
    case Ease::InQuint: return run(E::quinticIn, t);
    case Ease::OutQuint: return run(E::quinticOut, t);
    case Ease::InOutQuint: return run(E::quinticInOut, t);
    case Ease::InSine: return run(E::sinusoidalIn, t);
    case Ease::OutSine: return run(E::sinusoidalOut, t);
    case Ease::InOutSine: return run(E::sinusoidalInOut, t);
    case Ease::InExpo: return run(E::exponentialIn, t);
    case Ease::OutExpo: return run(E::exponentialOut, t);
    case Ease::InOutExpo: return run(E::exponentialInOut, t);
    case Ease::InCirc: return run(E::circularIn, t);
    case Ease::OutCirc: return run(E::circularOut, t);
    case Ease::InOutCirc: return run(E::circularInOut, t);
    case Ease::InBack: return run(E::backIn, t);
    case Ease::OutBack: return run(E::backOut, t);
    case Ease::InOutBack: return run(E::backInOut, t);
    case Ease::InElastic: return run(E::elasticIn, t);
    case Ease::OutElastic: return run(E::elasticOut, t);
    case Ease::InOutElastic: return run(E::elasticInOut, t);
    case Ease::InBounce: return run(E::bounceIn, t);
    case Ease::OutBounce: return run(E::bounceOut, t);
    case Ease::InOutBounce: return run(E::bounceInOut, t);
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return t;
}

}  // namespace

float ease(Ease e, float t) {
  // tweeny's exponential curves miss their ends by 2^-10; a tween must land.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return curve(e, t);
}

// Joins the frame's systems at the start of a frame: made during another
// system's turn (a button's click), joining at once would grow the list being walked.
Tweens::Tweens(World& world) : world_(world) {
  world_.hooks().frameBegin.subscribe(this, [this] {
    world_.hooks().frameBegin.unsubscribe(this);
    world_.addSystem(*this);
  });
}

Tweens::~Tweens() {
  // Destroyed before the next frame begins, it is still subscribed; after that it is a system
  // instead. Either can be the case, so both are undone.
  world_.hooks().frameBegin.unsubscribe(this);
  world_.removeSystem(*this);
}

TweenId Tweens::add(GameObject& object, Object& target, Vec2 to, const TweenOptions& options,
                    std::function<Vec2()> read, std::function<void(Vec2)> write) {
  Tween tween{nextId_++, &object, {}, std::move(read), std::move(write), {}, to, options,
              world_.time().frameCount()};
  tween.target.setObject(&target);
  // The end is where the target is now, and `to` is written at once, even when there is a delay.
  // start is read later, in advance: a position at 10 with `to` 50 jumps to 50 and travels back to
  // 10.
  if (options.from) {
    tween.end = tween.read();
    tween.write(to);
  }
  requested_.push_back(std::move(tween));
  return requested_.back().id;
}

TweenId Tweens::moveLocal(GameObject& object, Vec2 to, const TweenOptions& options) {
  // The functions below keep this reference, so they may run only while the object lives;
  // lateFrame checks that before each advance. z is read anew at each write, so a depth changed by
  // other code during the tween survives.
  Transform& t = object.transform();
  return add(
      object, object, to, options, [&t] { return t.localPosition().xy(); },
      [&t](Vec2 p) { t.setLocalPosition({p.x, p.y, t.localPosition().z}); });
}

TweenId Tweens::moveWorld(GameObject& object, Vec2 to, const TweenOptions& options) {
  Transform& t = object.transform();
  return add(
      object, object, to, options, [&t] { return t.position().xy(); },
      [&t](Vec2 p) { t.setPosition({p.x, p.y, t.position().z}); });
}

TweenId Tweens::scale(GameObject& object, Vec2 to, const TweenOptions& options) {
  Transform& t = object.transform();
  return add(
      object, object, to, options, [&t] { return Vec2{t.localScale().x, t.localScale().y}; },
      [&t](Vec2 s) { t.setLocalScale({s.x, s.y, t.localScale().z}); });
}

// The target is the component, not its object, so the tween ends when the component goes even if
// the object stays.
TweenId Tweens::moveAnchored(RectTransform& rect, Vec2 to, const TweenOptions& options) {
  return add(
      rect.gameObject(), rect, to, options, [&rect] { return rect.anchoredPosition; },
      [&rect](Vec2 p) { rect.anchoredPosition = p; });
}

// Alpha travels in x, and y stays 0. There is no getter for the current alpha, so read returns the
// given `from`.
TweenId Tweens::fade(Component& owner, float from, float to, std::function<void(float)> setAlpha,
                     const TweenOptions& options) {
  return add(
      owner.gameObject(), owner, {to, 0}, options, [from] { return Vec2{from, 0}; },
      [set = std::move(setAlpha)](Vec2 a) { set(a.x); });
}

Tweens::Tween* Tweens::findTween(TweenId id) {
  // Both lists are searched, so a tween can be cancelled in the same frame it was requested,
  // before it has joined running_.
  for (auto* list : {&running_, &requested_}) {
    for (Tween& t : *list) {
      if (t.id == id && !t.done) return &t;
    }
  }
  return nullptr;
}

void Tweens::cancel(TweenId id) {
  // Marked, not erased: a write may cancel a tween while lateFrame is walking running_, and
  // erasing there would break the loop. An unknown or finished id is ignored.
  if (Tween* t = findTween(id)) t->done = true;
}

void Tweens::cancelAll(const GameObject& object) {
  for (auto* list : {&running_, &requested_}) {
    for (Tween& t : *list) {
      if (t.object.get() == &object) t.done = true;
    }
  }
}

bool Tweens::isRunning(TweenId id) const {
  for (const auto* list : {&running_, &requested_}) {
    for (const Tween& t : *list) {
      if (t.id == id && !t.done) return true;
    }
  }
  return false;
}

bool Tweens::alive(const Tween& tween) const {
  // Both references must still resolve, and an object whose destruction has only been requested
  // already counts as dead.
  return tween.target && tween.object && !tween.object->isDestroyRequested();
}

void Tweens::lateFrame(World& world) {
  for (Tween& t : requested_) running_.push_back(std::move(t));
  requested_.clear();
  const Time& time = world.time();
  for (Tween& t : running_) {
    if (t.done) continue;
    if (!alive(t)) {
      t.done = true;
      continue;
    }
    if (t.requestFrame == time.frameCount()) continue;  // asked during this frame
    advance(t, t.options.clock == TweenClock::Real ? time.unscaledDeltaTime() : time.deltaTime());
  }
  std::erase_if(running_, [](const Tween& t) { return t.done; });
}

void Tweens::advance(Tween& t, double seconds) {
  t.elapsed += seconds;
  // Time beyond the delay is kept: with a delay of 0.5 and 0.52 elapsed, the first pass starts
  // 0.02 seconds in.
  const double running = t.elapsed - t.options.delay;
  if (running < 0) return;
  if (!t.begun) {
    t.begun = true;
    t.start = t.read();
  }
  const double duration = t.options.duration;
  // A duration of zero or less counts as one whole pass. Without a loop the tween lands at once;
  // Loop then stays at the start (fraction 0) and PingPong at the end (fraction 1).
  const double passes = duration > 0 ? running / duration : 1;
  float fraction = 0;
  switch (t.options.loop) {
    case LoopType::None:
      fraction = passes >= 1 ? 1.0f : static_cast<float>(passes);
      t.done = passes >= 1;
      break;
    case LoopType::Loop:
      // Only the part within the current pass counts: 2.25 passes give 0.25, so each pass jumps
      // back to the start.
      fraction = static_cast<float>(passes - std::floor(passes));
      break;
    case LoopType::PingPong: {
      const double whole = std::floor(passes);
      const float part = static_cast<float>(passes - whole);
      // Odd passes run backwards: 1.25 passes give 0.75, and 2.25 give 0.25 going forwards again.
      fraction = std::fmod(whole, 2.0) == 0 ? part : 1.0f - part;
      break;
    }
  }
  const float p = ease(t.options.ease, fraction);
  t.write(p == 1 ? t.end : lerp(t.start, t.end, p));  // lands exactly
}

}  // namespace engine
