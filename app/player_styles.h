#pragma once
// Kinds of player a simulated match can put on the left side. The computer
// steers the fighter with its own controller; every other style presses the
// arrow keys between frames, as a person at the keyboard would, so the fighter
// is steered by the player's own controls (the touch controller reads the keys).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "game/fighter/character.h"

namespace game {

enum class PlayerStyle {
  Computer,  // the computer's own state machine, at the asked difficulty
  Hold,      // holds the arrow towards the opponent all the time
  Rhythm,    // walks in, steps back, walks in, in a steady beat
  Specials,  // walks in, and in reach double-taps a head-butt or an arm-break
};
inline constexpr std::array<PlayerStyle, 4> PlayerStyles{PlayerStyle::Computer, PlayerStyle::Hold,
                                                         PlayerStyle::Rhythm, PlayerStyle::Specials};

std::string_view PlayerStyleName(PlayerStyle style);
std::optional<PlayerStyle> ParsePlayerStyle(std::string_view name);

// The keys of one scripted style, pressed once the level is in place. Its
// clock is the game's scaled one, so a beat never turns into a double tap in
// slow motion.
class ScriptedPlayer {
public:
  static constexpr double WalkInSeconds = 1.2;    // rhythm: towards the opponent
  static constexpr double StepBackSeconds = 0.5;  // rhythm: away; longer than a double tap
  static constexpr double TapFrames = 2;          // each half of a tap, held and let go
  static constexpr double SpecialRecovery = 0.6;  // specials: from one special to the next
  static constexpr float ReachPerScale = 1.1f;    // specials: main bodies this close, per unit of scale each

  explicit ScriptedPlayer(PlayerStyle style) : style_(style) {}

  // Presses and lets go of keys for the next frame.
  void play(engine::World& world);

private:
  using Key = engine::Key;
  struct Keys {
    bool left = false, right = false;
  };

  Keys holdKeys() const { return {false, true}; }
  Keys rhythmKeys(double now) const;
  Keys specialsKeys(engine::World& world, double now);
  bool inReach(engine::World& world);
  void apply(engine::Input& input, Keys wanted);

  PlayerStyle style_;
  Keys held_;
  engine::Ref<Character> own_;
  std::vector<engine::Ref<Character>> opponents_;
  // The double tap under way: its key and the frame it began; the last one's start.
  std::optional<Key> tapping_;
  long tapFrame_ = 0;
  long frame_ = 0;
  double lastSpecial_ = -1e9;
  bool nextIsHeadbutt_ = true;
};

}  // namespace game
