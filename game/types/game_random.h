#pragma once
// The world's one source of chance: seeded per world, so a simulated match
// with the same seed plays the same whatever else runs beside it. Two
// streams from the one seed: the game's decisions (the computer's walks and
// attacks) and what only dresses them up (a hit's sound a little different
// each time), so a flourish drawn or not never moves a decision.

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/core/world.h"

namespace game {

class GameRandom {
public:
  static constexpr std::uint32_t DefaultSeed = 20261224;

  static GameRandom& of(engine::World& world) { return world.service<GameRandom>(); }

  void seed(std::uint32_t value) {
    engine_.seed(value);
    flourish_.seed(value ^ FlourishSalt);
  }
  // Uniform in [low, high], both ends included: for decisions.
  float range(float low, float high) { return uniform(engine_, low, high); }
  int range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  // The same, from the stream for presentation only.
  float flourishRange(float low, float high) { return uniform(flourish_, low, high); }

private:
  static constexpr std::uint32_t FlourishSalt = 0x9e3779b9;
  static float uniform(std::mt19937& from, float low, float high) {
    return std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1))(from);
  }

  std::mt19937 engine_{DefaultSeed};
  std::mt19937 flourish_{DefaultSeed ^ FlourishSalt};
};

}  // namespace game
