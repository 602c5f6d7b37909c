#include "game/core/camera_framing.h"

#include <algorithm>

namespace game {

namespace {

float clampAxis(float centre, float half, float low, float high) {
  if (2 * half >= high - low) return (low + high) / 2;
  return std::clamp(centre, low + half, high - half);
}

// The centre nearest `centre` whose half-extent `half` covers [low, high].
float coverAxis(float centre, float half, float low, float high) {
  if (high - low >= 2 * half) return (low + high) / 2;
  return std::clamp(centre, high - half, low + half);
}

}  // namespace

CameraFraming ClampInside(CameraFraming view, float aspect, const engine::Bounds& limits) {
  const engine::Vec2 half = view.halfSize(aspect);
  view.centre = {clampAxis(view.centre.x, half.x, limits.min.x, limits.max.x),
                 clampAxis(view.centre.y, half.y, limits.min.y, limits.max.y)};
  return view;
}

CameraFraming FrameAround(const engine::Bounds& subject, CameraFraming preferred, float aspect,
                          const engine::Bounds& limits) {
  const engine::Vec2 need = subject.size();
  const float largest = std::min(limits.size().y / 2, limits.size().x / (2 * aspect));
  const float wanted = std::max(need.y / 2, need.x / (2 * aspect));
  CameraFraming view = preferred;
  view.orthographicSize = std::max(preferred.orthographicSize, std::min(wanted, largest));
  const engine::Vec2 half = view.halfSize(aspect);
  view.centre = {coverAxis(preferred.centre.x, half.x, subject.min.x, subject.max.x),
                 coverAxis(preferred.centre.y, half.y, subject.min.y, subject.max.y)};
  return ClampInside(view, aspect, limits);
}

}  // namespace game
