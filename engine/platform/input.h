#pragma once
// Keys and touches as the game sees them in one frame. The platform (or a
// test) feeds presses, releases and touches between frames; they are sampled
// at the start of each frame of the world, so nothing that happened between
// two frames is lost, however short.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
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

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // pixels, y down from the top-left of the drawable area
  Vec2 viewport;  // 0..1, y up from the bottom-left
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
  // A device's own button for a double press (a gamepad's): seen by
  // wentDownTwice in the next frame as if the key had been pressed twice.
  void pressTwice(Key key);
  void touchDown(int id, Vec2 pixels);
  void touchMove(int id, Vec2 pixels);
  void touchUp(int id, Vec2 pixels);
  void setScreenSize(int width, int height);

  bool isHeld(Key key) const { return held_[index(key)]; }
  bool wentDown(Key key) const { return downThisFrame_[index(key)]; }
  // The key went down again within doublePressInterval seconds of real time
  // of its previous press (or by pressTwice).
  bool wentDownTwice(Key key) const { return twiceThisFrame_[index(key)]; }
  double doublePressInterval = 0.5;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  Vec2 viewportOf(Vec2 pixels) const;

private:
  // What happened to one touch since the previous frame.
  struct TouchFeed {
    int id;
    Vec2 position;
    bool down = false;   // went down since the previous frame
    bool moved = false;
    bool up = false;     // lifted since the previous frame
  };

  void beginFrame();
  void sampleKeys();
  void sampleTouches();
  TouchFeed* fed(int id);
  static size_t index(Key key) { return static_cast<size_t>(key); }
  static constexpr size_t KeyCount = static_cast<size_t>(Key::Count);

  std::array<bool, KeyCount> held_{};
  std::array<bool, KeyCount> downThisFrame_{};
  std::array<bool, KeyCount> twiceThisFrame_{};
  std::array<int, KeyCount> downsSinceLastFrame_{};
  std::array<bool, KeyCount> twiceSinceLastFrame_{};
  std::array<double, KeyCount> lastDownTime_{};
  std::array<bool, KeyCount> everDown_{};

  std::vector<Touch> touches_;
  std::vector<TouchFeed> feed_;  // touches down now, or lifted since the previous frame
  int screenWidth_ = 1280, screenHeight_ = 720;
  World& world_;
};

}  // namespace engine
