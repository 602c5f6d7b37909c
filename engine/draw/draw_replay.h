#pragma once
// A world's instant replay, for drawing only: while recording, the drawing
// system keeps the poses of each frame it draws; while showing, it draws a
// recorded frame instead of the live one, through the view given (or the
// camera's), and touches no object. The one place that says "a replay is
// playing, here is the view": whatever moves the camera may read it to hold
// still meanwhile.

#include <optional>

#include "engine/core/world.h"
#include "engine/draw/pose_recording.h"

namespace engine {

// A view drawn through instead of the camera's own placement and size.
struct DrawnView {
  Vec2 centre;
  float orthographicSize = 5;
};

class DrawReplay {
public:
  static DrawReplay& of(World& world) { return world.service<DrawReplay>(); }
  static DrawReplay* find(World& world) { return world.services().find<DrawReplay>(); }

  // Only a world that asks for it records, so menus and headless runs pay nothing.
  void startRecording() { recording_ = true; }
  void stopRecording() { recording_ = false; }
  bool isRecording() const { return recording_; }
  PoseRecording& recording() { return poses_; }
  const PoseRecording& recording() const { return poses_; }

  // Draws the frame recorded at `time` (scaled time, as recorded) until stopShowing.
  void show(double time, std::optional<DrawnView> view = std::nullopt) {
    shownTime_ = time;
    view_ = view;
  }
  void stopShowing() {
    shownTime_.reset();
    view_.reset();
  }
  bool isShowing() const { return shownTime_.has_value(); }
  double shownTime() const { return *shownTime_; }  // only while showing
  const std::optional<DrawnView>& view() const { return view_; }

private:
  bool recording_ = false;
  PoseRecording poses_;
  std::optional<double> shownTime_;
  std::optional<DrawnView> view_;
};

}  // namespace engine
