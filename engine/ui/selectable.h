#pragma once
// What buttons and toggles share: interactable or not, pressed by any number
// of pointers at once, a click when a press ends on the object it began on,
// and how that shows: pressed elements shrink a little and darken, a disabled
// one is drawn in the Disabled grey.

#include <array>

#include "engine/ui/pointer_target.h"

namespace engine {

class Selectable : public PointerTarget {
public:
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.85f, 0.85f, 0.85f, 1};
  Color disabledColor{0.549f, 0.529f, 0.588f, 1};  // Disabled #8c8796
  float pressedScale = 0.95f;

  void fields(FieldVisitor& v) override;

  bool pressed() const { return pressCount_ > 0; }
  bool pressedBy(int pointer) const;
  // What the graphics of its object are multiplied by now; disabled, the
  // colour they are drawn in instead of their own.
  Color tint() const;
  bool recolours() const { return !interactable; }
  // The scale its element is drawn at on top of its own.
  float feedbackScale() const { return pressed() ? pressedScale : 1.0f; }

  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e, bool over) override;
  bool selectable() const override { return true; }

protected:
  virtual void clicked() = 0;
  void onDisable() override { pressCount_ = 0; }

private:
  static constexpr int MaxPointers = 10;
  std::array<int, MaxPointers> pressedBy_{};
  int pressCount_ = 0;
};

}  // namespace engine
