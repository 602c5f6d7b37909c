// Sums of gold and coins stop at the ends of an int instead of wrapping.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/session/coins.h"

namespace {

constexpr int Most = std::numeric_limits<int>::max();
constexpr int Least = std::numeric_limits<int>::min();

TEST(Coins, SumsStopAtTheEndsOfAnInt) {
  struct Case {
    int balance;
    std::int64_t amount;
    int sum;
  };
  const Case cases[] = {
      {500, 300, 800},
      {Most - 100, 100, Most},
      {Most - 100, 101, Most},
      {Most, Most, Most},
      {Most, std::numeric_limits<std::int64_t>::max(), Most},
      {800, -300, 500},
      {Least + 1, -2, Least},
      {0, std::numeric_limits<std::int64_t>::min(), Least},
      {Least, Most, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
    EXPECT_EQ(game::addSaturated(c.balance, c.amount), c.sum);
  }
}

TEST(Coins, AWinsPayStopsAtTheLargestValue) {
  EXPECT_EQ(game::paidForStars(3, 100), 300);
  EXPECT_EQ(game::paidForStars(3, Most / 2), Most);
  EXPECT_EQ(game::paidForStars(2, Most), Most);
}

}  // namespace
