#pragma once
// The one panel-slide controller of a world: moves interface rectangles from
// one anchored position to another along its curve, after a delay, on real
// time, so slides go on while the game is paused or slowed. It is made on
// first use as an object that outlives scene loads.

#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace game {

class PanelSlideController : public engine::Component {
public:
  // One slide in flight.
  struct Entry {
    engine::Ref<engine::RectTransform> rectangle;  // weak: a slide of a destroyed rectangle is dropped
    float timer = 0;                               // starts at minus the delay
    float duration = 0;
    engine::Vec2 startPosition;
    engine::Vec2 targetPosition;
  };

  // The world's controller, made when there is none.
  static PanelSlideController& Instance(engine::World& world);

  std::vector<Entry> entries;
  engine::Curve moveCurve = engine::Curve::easeInOut();  // time fraction to progress
  engine::Vec2 size{800, 450};            // y: the slide distance, one screen height

  void fields(engine::FieldVisitor& v) override { v("moveCurve", moveCurve)("size", size); }

  // Slides in from one screen above (or below) to the target's x and y.
  void EnterUp(engine::RectTransform& rectangle, float duration, float delay, engine::Vec3 target);
  void EnterDown(engine::RectTransform& rectangle, float duration, float delay, engine::Vec3 target);
  // Slides from where the rectangle is now one screen up (or down).
  void ExitUp(engine::RectTransform& rectangle, float duration, float delay);
  void ExitDown(engine::RectTransform& rectangle, float duration, float delay);
  void Move(engine::RectTransform& rectangle, float duration, float delay, engine::Vec2 start, engine::Vec2 end);

  static constexpr float MaxStep = 0.4f;  // a long stall advances a slide by this much at most

protected:
  void awake() override;
  void lateUpdate() override;

private:
};

// The slides of the world's controller, reached from the rectangle moved.
struct PanelSlideExtensions {
  static void EnterUp(engine::RectTransform& rectangle, float duration, float delay, engine::Vec3 target);
  static void EnterDown(engine::RectTransform& rectangle, float duration, float delay, engine::Vec3 target);
  static void ExitUp(engine::RectTransform& rectangle, float duration, float delay);
  static void ExitDown(engine::RectTransform& rectangle, float duration, float delay);
  static void Move(engine::RectTransform& rectangle, float duration, float delay, engine::Vec2 start,
                   engine::Vec2 end);
};

}  // namespace game
