#include "engine/draw/pose_recording.h"

#include <algorithm>

namespace engine {

namespace {

// However fast frames come, this many are enough to replay: past it the
// oldest go even within the kept seconds, so the ring's size has a bound.
constexpr std::size_t MostFrames = 1024;
constexpr std::size_t FewestFrames = 64;

bool overlaps(std::size_t a, std::size_t aEnd, std::size_t b, std::size_t bEnd) { return a < bEnd && b < aEnd; }

}  // namespace

void PoseRecording::record(double time, std::span<Drawable* const> drawn) {
  std::size_t count = 0;
  for (const Drawable* d : drawn) count += d->drawnFromPose() ? 1 : 0;
  const std::size_t first = reserve(time, count);
  std::size_t at = first;
  for (const Drawable* d : drawn) {
    if (d->drawnFromPose()) poses_[at++] = {d->drawSequence_, d->pose()};
  }
  frames_[(firstFrame_ + frameCount_) % frames_.size()] = {time, first, count};
  ++frameCount_;
  write_ = first + count;
}

void PoseRecording::clear() {
  firstFrame_ = frameCount_ = 0;
  write_ = 0;
}

std::optional<PoseRecording::Frame> PoseRecording::frameAt(double time) const {
  if (empty()) return std::nullopt;
  // The first frame drawn after `time`, by age; the one before it is the answer.
  std::size_t low = 0, high = frameCount_;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (frame(mid).time <= time) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return view(frame(low == 0 ? 0 : low - 1));
}

std::size_t PoseRecording::reserve(double time, std::size_t count) {
  auto stillKept = [&](const FrameSlot& slot) { return time - slot.time < keptSeconds_; };
  for (;;) {
    if (frameCount_ == 0) write_ = 0;
    if (frameCount_ == frames_.size()) {
      if (frameCount_ == 0 || (stillKept(frame(0)) && frames_.size() < MostFrames)) {
        regrow(std::clamp(2 * frames_.size(), FewestFrames, MostFrames), poses_.size());
      } else {
        dropOldest();
      }
      continue;
    }
    if (poses_.size() < count) {
      regrow(frames_.size(), std::max(2 * poses_.size(), count));
      continue;
    }
    // A frame that does not fit before the end starts again at the front:
    // what it needs is then the rest of the ring and its length from the front.
    const bool wraps = write_ + count > poses_.size();
    const std::size_t first = wraps ? 0 : write_;
    if (frameCount_ > 0 && count > 0) {
      const FrameSlot& oldest = frame(0);
      // An empty frame takes no room but still marks where the oldest poses lie.
      const std::size_t start = oldest.first == poses_.size() ? 0 : oldest.first;
      const std::size_t end = start + std::max<std::size_t>(oldest.count, 1);
      const bool inTheWay = wraps ? overlaps(start, end, write_, poses_.size()) || overlaps(start, end, 0, count)
                                  : overlaps(start, end, write_, write_ + count);
      if (inTheWay) {
        if (stillKept(oldest)) {
          regrow(frames_.size(), 2 * poses_.size());
        } else {
          dropOldest();
        }
        continue;
      }
    }
    return first;
  }
}

void PoseRecording::dropOldest() {
  firstFrame_ = (firstFrame_ + 1) % frames_.size();
  --frameCount_;
}

void PoseRecording::regrow(std::size_t frameSlots, std::size_t poseSlots) {
  std::vector<FrameSlot> frames(frameSlots);
  std::vector<RecordedPose> poses(poseSlots);
  const std::size_t kept = std::min(frameCount_, frameSlots);
  std::size_t at = 0;
  for (std::size_t i = 0; i < kept; ++i) {
    const FrameSlot& old = frame(frameCount_ - kept + i);
    std::copy_n(poses_.begin() + static_cast<std::ptrdiff_t>(old.first), old.count,
                poses.begin() + static_cast<std::ptrdiff_t>(at));
    frames[i] = {old.time, at, old.count};
    at += old.count;
  }
  frames_ = std::move(frames);
  poses_ = std::move(poses);
  firstFrame_ = 0;
  frameCount_ = kept;
  write_ = at;
}

}  // namespace engine
