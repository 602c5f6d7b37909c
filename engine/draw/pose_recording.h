#pragma once
// The poses of what was drawn in the last seconds, frame by frame: a ring of
// frames over a ring of poses, both kept between frames. It grows only while
// it cannot yet hold the seconds it keeps (the first frames of a scene, a
// frame with more drawables than ever), so a steady scene records without
// allocating.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/draw/drawable.h"

namespace engine {

struct RecordedPose {
  std::uint64_t drawable;  // the drawable's draw sequence: unique in its world, never reused
  DrawnPose pose;
};

class PoseRecording {
public:
  explicit PoseRecording(double keptSeconds = 2.5) : keptSeconds_(keptSeconds) {}

  struct Frame {
    double time;                         // the world's scaled time when drawn
    std::span<const RecordedPose> poses;  // in the order drawn
  };

  // One drawn frame: the poses of those drawables in `drawn` that are drawn from a pose.
  void record(double time, std::span<Drawable* const> drawn);
  void clear();

  bool empty() const { return frameCount_ == 0; }
  double oldestTime() const { return frame(0).time; }  // both only when not empty
  double newestTime() const { return frame(frameCount_ - 1).time; }
  // The last frame drawn at or before `time` (the oldest one before it); none when empty.
  std::optional<Frame> frameAt(double time) const;

  std::size_t bytesHeld() const {
    return frames_.capacity() * sizeof(FrameSlot) + poses_.capacity() * sizeof(RecordedPose);
  }

private:
  struct FrameSlot {
    double time = 0;
    std::size_t first = 0;  // index into poses_
    std::size_t count = 0;
  };

  const FrameSlot& frame(std::size_t age) const { return frames_[(firstFrame_ + age) % frames_.size()]; }
  Frame view(const FrameSlot& slot) const { return {slot.time, {poses_.data() + slot.first, slot.count}}; }
  // Room for `count` poses at the write position, dropping the oldest frames in
  // the way; grows instead when one of them is still within the kept seconds.
  std::size_t reserve(double time, std::size_t count);
  void dropOldest();
  // Copies what is kept into rings of the given sizes, oldest first.
  void regrow(std::size_t frameSlots, std::size_t poseSlots);

  double keptSeconds_;
  std::vector<FrameSlot> frames_;
  std::size_t firstFrame_ = 0, frameCount_ = 0;
  std::vector<RecordedPose> poses_;  // each frame's poses side by side; a frame never wraps
  std::size_t write_ = 0;            // where the next frame's poses go
};

}  // namespace engine
