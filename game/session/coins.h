#pragma once
// Sums of gold and coins. A stored balance can be as large as an int holds (an
// old save, a file edited by hand), so a win or a reward added to it stops at
// the largest value instead of wrapping around.

#include <cstdint>

namespace game {

// balance + amount, held within an int.
int addSaturated(int balance, std::int64_t amount);

// What a win of `stars` pays at `goldPerStar` each, held within an int.
int paidForStars(int stars, int goldPerStar);

}  // namespace game
