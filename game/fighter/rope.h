#pragma once
// A physical rope: a row of small round bodies, its points, kept apart by
// joints and drawn as a line through them. The first point follows a start
// object, the last is welded to an end body. Roped levels use an authored
// rope template; `Create` builds one between two bodies at run time.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/draw/line.h"
#include "engine/draw/trail.h"
#include "engine/physics/rigidbody.h"

namespace game {

class Rope : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> points;  // from the start end to the far end
  engine::Ref<engine::Line> lineRenderer;                // authored, in world space; a position per point
  engine::Ref<engine::Trail> trailRenderer;              // what shows a rope made by Create
  engine::Ref<engine::Transform> start;

  void fields(engine::FieldVisitor& v) override {
    v("points", points)("lineRenderer", lineRenderer)("trailRenderer", trailRenderer)("start", start);
  }

  // Null, reported, for a resolution below 2: a rope needs both ends.
  static Rope* Create(engine::Rigidbody& start, engine::Rigidbody& end, int resolution, float thickness,
                      bool isTrigger);
  void AttachStart(engine::Rigidbody& target);
  void AttachEnd(engine::Rigidbody& target);

protected:
  void update() override;
  void fixedUpdate() override;
};

}  // namespace game
