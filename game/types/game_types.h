#pragma once
// Enumerations shared by the whole game.

#include <array>
#include <string_view>

#include "engine/core/fields.h"

namespace game {

enum class Side { Left = 0, Right = 1 };
enum class GameMode { Classic = 0, Midboss = 1, Boss = 2 };
enum class EnemyType { Human = 0, AI = 1 };
// Count is the number of types and is never stored.
enum class ItemType { Headwear = 0, Color = 1, Eyes = 2, Face = 3, Weapon = 4, Belt = 5, Count = 6 };

}  // namespace game

template <>
struct engine::EnumNames<game::Side> {
  static constexpr std::string_view typeName = "Side";
  static constexpr std::array<std::string_view, 2> names{"Left", "Right"};
};

template <>
struct engine::EnumNames<game::GameMode> {
  static constexpr std::string_view typeName = "GameMode";
  static constexpr std::array<std::string_view, 3> names{"Classic", "Midboss", "Boss"};
};

template <>
struct engine::EnumNames<game::EnemyType> {
  static constexpr std::string_view typeName = "EnemyType";
  static constexpr std::array<std::string_view, 2> names{"Human", "AI"};
};

template <>
struct engine::EnumNames<game::ItemType> {
  static constexpr std::string_view typeName = "ItemType";
  static constexpr std::array<std::string_view, 6> names{"Headwear", "Color", "Eyes", "Face", "Weapon", "Belt"};
};
