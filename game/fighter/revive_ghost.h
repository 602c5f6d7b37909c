#pragma once
// The look of a revive: while its fighter floats back through everything,
// every picture of it and of the helmet it wears turns pale and see-through,
// and its trails draw its wake, so the glide reads as a ghost's rather than
// a puppet's. The pictures get their own colours back, and the trails go
// out, the frame the fighter stands again.

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/draw/sprite.h"

namespace game {

class Character;

class ReviveGhost : public engine::Component {
public:
  engine::Color color{0.8f, 0.92f, 1, 0.5f};  // what the pictures turn towards; its alpha is their opacity
  float blend = 0.6f;                          // how far their colours turn towards it, 0 to 1

  void fields(engine::FieldVisitor& v) override { v("color", color)("blend", blend); }

  // A picture's colour while its fighter is a ghost.
  engine::Color Ghostly(engine::Color own) const;

protected:
  void awake() override;
  void lateUpdate() override;
  void onDisable() override { restore(); }

private:
  void haunt();
  void restore();
  void setWakes(bool on);  // the trails the fighter carries for its float back

  engine::Ref<Character> character_;
  bool haunting_ = false;
  std::vector<std::pair<engine::Ref<engine::Sprite>, engine::Color>> ownColors_;  // while haunting
};

}  // namespace game
