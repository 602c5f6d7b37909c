#pragma once
// A clip: keyframed curves of the placements, active flags and sprite colours
// of objects below the animated one (by relative path), and events that call
// an operation by name at a time.

#include <array>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/assets/asset.h"

namespace engine {

enum class ClipProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Active, ColorR, ColorG, ColorB, ColorA };

template <>
struct EnumNames<ClipProperty> {
  static constexpr std::string_view typeName = "ClipProperty";
  static constexpr std::array<std::string_view, 10> names{"PositionX", "PositionY", "Rotation", "ScaleX", "ScaleY",
                                                          "Active",    "ColorR",    "ColorG",   "ColorB", "ColorA"};
};

struct ClipCurve {
  std::string path;  // below the animated object, "" for itself
  ClipProperty property = ClipProperty::Rotation;
  Curve curve;
  void fields(FieldVisitor& v) { v("path", path)("property", property)("curve", curve); }
};

struct ClipEvent {
  float time = 0;  // seconds into the clip
  std::string operation;
  void fields(FieldVisitor& v) { v("time", time)("operation", operation); }
};

class AnimationClip : public DataAsset {
public:
  float length = 1;  // seconds
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  void fields(FieldVisitor& v) override { v("length", length)("loop", loop)("curves", curves)("events", events); }
};

}  // namespace engine
