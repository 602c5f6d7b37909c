#pragma once
// Anything the drawing system draws: drawn in order of sorting layer, then
// sorting order, then the order they were first enabled in. While enabled on
// an active object, a drawable is on its world's draw system's list.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class DrawSystem;

// What a replay keeps of a drawable each frame and shows again later.
struct DrawnPose {
  Placement placement;  // in the world
  Color color;
};

class Drawable : public Component {
public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  ~Drawable() override;

  void fields(FieldVisitor& v) override { v("sortingLayer", sortingLayer)("sortingOrder", sortingOrder); }

  virtual void draw(Canvas& canvas) = 0;

  // Whether the drawable is drawn from its placement and colour alone, so a
  // recorded pose shows it as it was. Contents kept in world space (a rope's
  // points, a trail, particles) are not: a replay leaves them out.
  virtual bool drawnFromPose() const { return false; }
  DrawnPose pose() const;
  // Draws as if placed and coloured by `shown`; the object itself is not touched.
  void drawAs(Canvas& canvas, const DrawnPose& shown);

protected:
  virtual Color poseColor() const { return {}; }
  // What draw() places and colours by: the live placement, or the pose being shown.
  Placement drawnPlacement() const;
  Color drawnColor(Color live) const { return shown_ ? shown_->color : live; }

  // Final so no subclass can forget to join the list; they hook in below.
  void onEnable() final;
  void onDisable() final;
  virtual void onDrawableEnable() {}

private:
  friend class DrawSystem;
  friend class PoseRecording;

  DrawSystem* drawSystem_ = nullptr;  // whose list this is on, while on one
  DrawSystem* numberedBy_ = nullptr;  // which system gave it its sequence, while that system lasts
  std::uint64_t drawSequence_ = 0;    // the place among equal sorting keys; 0 until first listed
  const DrawnPose* shown_ = nullptr;  // set only while drawAs draws
};

}  // namespace engine
