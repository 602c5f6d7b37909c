#pragma once
// The world's one source of chance for the game's decisions (the computer's
// walks and attacks): seeded per world, so a simulated match with the same
// seed plays the same whatever else runs beside it.

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/core/world.h"

namespace game {

class GameRandom {
public:
  static constexpr std::uint32_t DefaultSeed = 20261224;

  static GameRandom& of(engine::World& world) { return world.service<GameRandom>(); }

  void seed(std::uint32_t value) { engine_.seed(value); }
  // Uniform in [low, high], both ends included.
  float range(float low, float high) { return std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1))(engine_); }
  int range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

private:
  std::mt19937 engine_{DefaultSeed};
};

}  // namespace game
