#pragma once
// A value that moves over a layer's time: a constant, or points (seconds,
// value) joined on a log scale, so a pitch or a cutoff glides evenly in
// octaves. Before the first point and after the last it holds.

#include <vector>

namespace synth {

class Curve {
public:
  struct Point {
    double seconds;
    double value;  // > 0
  };

  explicit Curve(double constant = 1) : points_{{0, constant}} {}
  // Times ascending.
  explicit Curve(std::vector<Point> points);

  double at(double seconds) const;
  double highest() const;

private:
  std::vector<Point> points_;
};

}  // namespace synth
