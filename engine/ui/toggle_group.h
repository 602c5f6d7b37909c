#pragma once
// Toggles of which at most one is on: one turning on turns the others off.
// Unless allowSwitchOff, one stays on (the first one, if none was authored on).

#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
  bool allowSwitchOff = false;

  void fields(FieldVisitor& v) override { v("allowSwitchOff", allowSwitchOff); }

  // The toggle that is on, or null.
  Toggle* activeToggle() const;
  bool anyOn() const { return activeToggle() != nullptr; }

protected:
  void start() override;

private:
  friend class Toggle;

  void join(Toggle& toggle);
  void leave(Toggle& toggle);
  void turnedOn(Toggle& toggle);
  // Whether a click may turn `toggle` off.
  bool letsOff(const Toggle& toggle) const;

  std::vector<Toggle*> toggles_;  // enabled members, in the order they joined
};

}  // namespace engine
