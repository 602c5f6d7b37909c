#pragma once
// Keyboard state as the game sees it in one frame: keys held, and keys that
// went down since the previous frame. The platform feeds presses and releases
// between frames; they are sampled at the start of each frame of the world.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/world.h"

namespace engine {

enum class Key : std::uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Left, Right, Up, Down,
  Count
};

template <>
struct EnumNames<Key> {
  static constexpr std::string_view typeName = "Key";
  static constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> names{
      "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
      "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
      "Space", "Return", "Escape", "Left", "Right", "Up", "Down"};
};

class Input {
public:
  explicit Input(World& world);  // samples at the start of each of its frames
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  static Input& of(World& world) { return world.service<Input>(); }

  // From the platform (or a test), between frames.
  void press(Key key);
  void release(Key key);

  bool isHeld(Key key) const { return held_[index(key)]; }
  bool wentDown(Key key) const { return downThisFrame_[index(key)]; }

private:
  void beginFrame();
  static size_t index(Key key) { return static_cast<size_t>(key); }
  static constexpr size_t KeyCount = static_cast<size_t>(Key::Count);

  std::array<bool, KeyCount> held_{};
  std::array<bool, KeyCount> downThisFrame_{};
  std::array<bool, KeyCount> downSinceLastFrame_{};
  World& world_;
};

}  // namespace engine
