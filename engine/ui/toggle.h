#pragma once
// An on/off switch: a click flips it (unless its group keeps it on), the
// checkmark object shows while it is on, and onValueChanged is called by name
// with the new value.

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_call.h"

namespace engine {

class Toggle : public Selectable {
public:
  bool isOn = false;
  Ref<GameObject> checkmark;
  Ref<ToggleGroup> group;
  std::vector<UiCall> onValueChanged;  // each called with the new value

  void fields(FieldVisitor& v) override {
    Selectable::fields(v);
    v("isOn", isOn)("checkmark", checkmark)("group", group)("onValueChanged", onValueChanged);
  }

  // Sets the value; a change shows, tells the group and calls onValueChanged.
  void setIsOn(bool on);
  // The operation "Click": what a press does, if interactable.
  void Click();

protected:
  void clicked() override { Click(); }
  void onEnable() override;
  void onDisable() override;

private:
  void showCheckmark();
};

}  // namespace engine
