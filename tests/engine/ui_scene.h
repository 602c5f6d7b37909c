#pragma once
// A world with an interface and no device: one canvas on a screen of a given
// size, elements made in a line each, touches given at canvas points.

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

// Writes down every call it gets by name, with its argument.
class CallLog : public engine::Component {
public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("hit"); }
  void Value(bool on) { calls.push_back(on ? "on" : "off"); }
};

struct ElementSpec {
  engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  engine::Vec2 position{0, 0}, size{100, 100};
};

class UiScene {
public:
  explicit UiScene(engine::Vec2 screen = {1280, 720}, float match = 0) {
    engine::UiScreen::of(world).pixels = screen;
    canvas.matchWidthOrHeight = match;
    log = &world.createObject("log").addComponent<CallLog>();
  }

private:
  struct Types {
    Types() {
      engine::registerEngineTypes();
      engine::typeRegistry().component<CallLog>("CallLog").op("Hit", &CallLog::Hit).op("Value", &CallLog::Value);
    }
  } types_;  // before any component is made

public:
  engine::World world;
  engine::UiSystem ui{world};
  engine::GameObject& canvasObject = world.createObject("canvas");
  engine::UiCanvas& canvas = canvasObject.addComponent<engine::UiCanvas>();
  CallLog* log = nullptr;

  engine::RectTransform& element(const std::string& name, const ElementSpec& spec, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world.createObject(name, parent ? parent : &canvasObject);
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.anchorMin = spec.anchorMin;
    rect.anchorMax = spec.anchorMax;
    rect.pivot = spec.pivot;
    rect.anchoredPosition = spec.position;
    rect.sizeDelta = spec.size;
    return rect;
  }
  // An element with a plain image, so presses hit it.
  engine::RectTransform& panel(const std::string& name, const ElementSpec& spec, engine::GameObject* parent = nullptr) {
    engine::RectTransform& rect = element(name, spec, parent);
    rect.gameObject().addComponent<engine::UiImage>();
    return rect;
  }

  // Screen pixels (y down) of a point in canvas units.
  engine::Vec2 pixels(engine::Vec2 canvasPoint) {
    const float s = canvas.scaleFactor();
    return {canvasPoint.x * s, engine::UiScreen::of(world).pixels.y - canvasPoint.y * s};
  }
  void down(int id, engine::Vec2 at) { engine::Input::of(world).touchDown(id, pixels(at)); }
  void move(int id, engine::Vec2 at) { engine::Input::of(world).touchMove(id, pixels(at)); }
  void up(int id, engine::Vec2 at) { engine::Input::of(world).touchUp(id, pixels(at)); }
  void frame(double dt = 1.0 / 60) { world.frame(dt); }
  // Down and up over two frames.
  void tap(engine::Vec2 at, int id = 0) {
    down(id, at);
    frame();
    up(id, at);
    frame();
  }
};

}  // namespace testing_support
