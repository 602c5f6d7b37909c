#pragma once
// A button: a press that ends on it calls its onClick list by name.

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace engine {

class Button : public Selectable {
public:
  std::vector<UiCall> onClick;

  void fields(FieldVisitor& v) override {
    Selectable::fields(v);
    v("onClick", onClick);
  }

  // The operation "Click": what a press does, if interactable.
  void Click();

protected:
  void clicked() override { Click(); }
};

}  // namespace engine
