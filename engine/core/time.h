#pragma once
// The two clocks of a frame. Scaled time drives the game; real time runs on
// during pauses and slow motion.

#include <cstdint>

namespace engine {

class Time {
public:
  static constexpr double FixedStep = 0.02;
  static constexpr double MaxFrameDelta = 1.0 / 3.0;

  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double deltaTime() const { return inFixedStep_ ? FixedStep : deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedDeltaTime() const { return FixedStep; }
  bool inFixedStep() const { return inFixedStep_; }
  std::uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

private:
  friend class World;
  double time_ = 0, deltaTime_ = 0;
  double unscaledTime_ = 0, unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  bool inFixedStep_ = false;
  std::uint64_t frameCount_ = 0;
  float timeScale_ = 1;
};

}  // namespace engine
