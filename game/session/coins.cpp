#include "game/session/coins.h"

#include <algorithm>
#include <limits>

namespace game {

int addSaturated(int balance, std::int64_t amount) {
  constexpr std::int64_t Most = std::numeric_limits<int>::max(), Least = std::numeric_limits<int>::min();
  // An amount beyond the int's whole span saturates the same; clamped first, the sum cannot overflow.
  amount = std::clamp(amount, Least - Most, Most - Least);
  return static_cast<int>(std::clamp(balance + amount, Least, Most));
}

int paidForStars(int stars, int goldPerStar) { return addSaturated(0, std::int64_t{stars} * goldPerStar); }

}  // namespace game
