#pragma once
// How the fight camera frames a fight: the room it leaves around the
// fighters, how quickly it follows, and how it answers a knockout. Times are
// real seconds, so the camera keeps its pace through the slow motion.

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace game {

class FightCameraSettings : public engine::DataAsset {
public:
  engine::Vec2 margin{0.6f, 0.5f};  // world units kept free beside and above/below every fighter
  float followSeconds = 0.25f;      // time constant of the ease towards the framing
  float knockoutZoom = 0.85f;       // the authored view's size times this, during a knockout's slow motion
  float knockoutPull = 0.5f;        // 0 keeps the authored centre, 1 centres on the blow
  float knockoutSeconds = 0.6f;     // time constant of the ease in towards the blow and back
  float shakeSize = 0.25f;          // world units, for a blow of fullShakeBlowSpeed or more
  float shakeSeconds = 0.3f;
  float fullShakeBlowSpeed = 80;    // how fast the blow threw the head, in world units per second

  void fields(engine::FieldVisitor& v) override {
    v("margin", margin)("followSeconds", followSeconds)("knockoutZoom", knockoutZoom)("knockoutPull", knockoutPull)(
        "knockoutSeconds", knockoutSeconds)("shakeSize", shakeSize)("shakeSeconds", shakeSeconds)(
        "fullShakeBlowSpeed", fullShakeBlowSpeed);
  }
};

}  // namespace game
