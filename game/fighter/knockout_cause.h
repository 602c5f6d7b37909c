#pragma once
// What knocked a fighter out last, set by the striker just before the
// knockout, so a count of knockouts can tell the blows apart.

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

enum class KnockoutCause { Jab, Headbutt, Armbreak, Weapon, ThrownBlade, RingOut, Other };

inline constexpr std::size_t KnockoutCauseCount = 7;
inline constexpr std::array<std::string_view, KnockoutCauseCount> KnockoutCauseNames{
    "jab", "headbutt", "armbreak", "weapon", "thrownBlade", "ringOut", "other"};

constexpr std::string_view KnockoutCauseName(KnockoutCause cause) {
  return KnockoutCauseNames[static_cast<std::size_t>(cause)];
}

}  // namespace game
