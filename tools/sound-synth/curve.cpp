/*
 * Evaluates a curve by holding the end values outside its points and blending logarithms between
 * neighbouring points.
 */
#include "tools/sound-synth/curve.h"

#include <algorithm>
#include <cmath>

namespace synth {

Curve::Curve(std::vector<Point> points) : points_(std::move(points)) {}

double Curve::at(double seconds) const {
  if (seconds <= points_.front().seconds) return points_.front().value;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    if (seconds < b.seconds) {
      const double along = (seconds - a.seconds) / (b.seconds - a.seconds);
      // Halfway from 100 to 400 this gives 200, the geometric mean; a value of 0 would have no
      // logarithm to blend.
      return std::exp(std::log(a.value) + (std::log(b.value) - std::log(a.value)) * along);
    }
  }
  return points_.back().value;
}

double Curve::highest() const { return std::ranges::max(points_, {}, &Point::value).value; }

}  // namespace synth
