#pragma once
// Where something sits inside a box: nine places, upper-left to lower-right.

#include <array>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

template <>
struct EnumNames<Alignment> {
  static constexpr std::string_view typeName = "Alignment";
  static constexpr std::array<std::string_view, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
};

// The place as a fraction of the box: x 0 left to 1 right, y 0 bottom to 1 top.
inline Vec2 alignmentFraction(Alignment a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
