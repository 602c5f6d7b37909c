#pragma once
// Tweens of one world: positions, scales, anchored positions and alphas moved
// along an eased path, after a delay, once, looping or back and forth, on
// scaled or real time. They advance with the late per-frame work; a tween
// requested during a frame counts its time from the next frame. A tween whose
// target is destroyed is dropped without touching it.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

class RectTransform;

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

template <>
struct EnumNames<Ease> {
  static constexpr std::string_view typeName = "EaseType";
  static constexpr std::array<std::string_view, 31> names{
      "linear",
      "easeInQuad",    "easeOutQuad",    "easeInOutQuad",
      "easeInCubic",   "easeOutCubic",   "easeInOutCubic",
      "easeInQuart",   "easeOutQuart",   "easeInOutQuart",
      "easeInQuint",   "easeOutQuint",   "easeInOutQuint",
      "easeInSine",    "easeOutSine",    "easeInOutSine",
      "easeInExpo",    "easeOutExpo",    "easeInOutExpo",
      "easeInCirc",    "easeOutCirc",    "easeInOutCirc",
      "easeInBack",    "easeOutBack",    "easeInOutBack",
      "easeInElastic", "easeOutElastic", "easeInOutElastic",
      "easeInBounce",  "easeOutBounce",  "easeInOutBounce"};
};

enum class LoopType { None, Loop, PingPong };

template <>
struct EnumNames<LoopType> {
  static constexpr std::string_view typeName = "LoopType";
  static constexpr std::array<std::string_view, 3> names{"none", "loop", "pingPong"};
};

// Progress along the path at time fraction t: exactly 0 at t <= 0 and 1 at t >= 1.
float ease(Ease ease, float t);

enum class TweenClock { Scaled, Real };

struct TweenOptions {
  float duration = 1;  // seconds of one pass
  float delay = 0;     // seconds before the first pass
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  TweenClock clock = TweenClock::Scaled;
  // Move-from: jump to the given value at once and tween back to where the
  // target was.
  bool from = false;
};

using TweenId = std::uint64_t;

class Tweens final : public FrameSystem {
public:
  explicit Tweens(World& world);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  static Tweens& of(World& world) { return world.service<Tweens>(); }

  // x and y move; depth and z scale are kept. A move-to starts from wherever
  // the target is when its delay is over.
  TweenId moveLocal(GameObject& object, Vec2 to, const TweenOptions& options);
  TweenId moveWorld(GameObject& object, Vec2 to, const TweenOptions& options);
  TweenId scale(GameObject& object, Vec2 to, const TweenOptions& options);
  TweenId moveAnchored(RectTransform& rect, Vec2 to, const TweenOptions& options);
  // Alpha from `from` to `to`, handed to `setAlpha` while `owner` lives.
  TweenId fade(Component& owner, float from, float to, std::function<void(float)> setAlpha,
               const TweenOptions& options);

  void cancel(TweenId id);
  void cancelAll(const GameObject& object);  // every tween of the object and its components
  bool isRunning(TweenId id) const;

  void lateFrame(World& world) override;

private:
  struct Tween {
    TweenId id;
    Ref<GameObject> object;  // the target's object: a destroy asked of it ends the tween
    RefBase target;          // the object or the component written
    std::function<Vec2()> read;
    std::function<void(Vec2)> write;
    Vec2 start, end;
    TweenOptions options;
    std::uint64_t requestFrame;
    double elapsed = 0;
    bool begun = false;
    bool done = false;
  };

  TweenId add(GameObject& object, Object& target, Vec2 to, const TweenOptions& options,
              std::function<Vec2()> read, std::function<void(Vec2)> write);
  bool alive(const Tween& tween) const;
  void advance(Tween& tween, double seconds);
  Tween* findTween(TweenId id);

  World& world_;
  std::vector<Tween> running_;
  std::vector<Tween> requested_;  // joins running_ at the next advance, so writes never see the list grow
  TweenId nextId_ = 1;
};

}  // namespace engine
