#pragma once
// A fighter that leaves the floor where no wall stands would fall for ever and
// its round could never end: once it is past an end of the floor and its feet
// have sunk below the floor's top, or it is well past the end (a fighter
// walking backwards keeps itself up in the air for a while), it is knocked out
// (a ring-out) and revives back at its place like any other knockout. On the
// arena's root, beside the Arena.

#include <algorithm>

#include "engine/core/component.h"
#include "game/core/arena.h"

namespace game {

class RingOut : public engine::Component {
public:
  float depth = 0.5f;   // how far the feet sink below the floor's top
  float margin = 0.2f;  // past the end, so a fighter teetering on the edge stays in
  float farOut = 1.5f;  // past the end by this much, nothing brings it back

  void fields(engine::FieldVisitor& v) override { v("depth", depth)("margin", margin)("farOut", farOut); }

  bool IsOut(float x, float feet, const Arena::FloorSpan& floor) const {
    const float past = std::max(floor.left - x, x - floor.right);
    return past > margin && (feet < floor.top - depth || past > farOut);
  }

protected:
  void awake() override;
  void fixedUpdate() override;

private:
  Arena* arena_ = nullptr;
};

}  // namespace game
