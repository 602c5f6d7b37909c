#include "app/player_styles.h"

#include <cmath>

namespace game {

std::string_view PlayerStyleName(PlayerStyle style) {
  switch (style) {
    case PlayerStyle::Computer: return "computer";
    case PlayerStyle::Hold: return "hold";
    case PlayerStyle::Rhythm: return "rhythm";
    case PlayerStyle::Specials: return "specials";
  }
  return "?";
}

std::optional<PlayerStyle> ParsePlayerStyle(std::string_view name) {
  for (PlayerStyle style : PlayerStyles) {
    if (PlayerStyleName(style) == name) return style;
  }
  return std::nullopt;
}

void ScriptedPlayer::play(engine::World& world) {
  const double now = world.time().time();
  Keys wanted;
  switch (style_) {
    case PlayerStyle::Computer: return;  // steered by its own controller
    case PlayerStyle::Hold: wanted = holdKeys(); break;
    case PlayerStyle::Rhythm: wanted = rhythmKeys(now); break;
    case PlayerStyle::Specials: wanted = specialsKeys(world, now); break;
  }
  apply(engine::Input::of(world), wanted);
  ++frame_;
}

ScriptedPlayer::Keys ScriptedPlayer::rhythmKeys(double now) const {
  const bool in = std::fmod(now, WalkInSeconds + StepBackSeconds) < WalkInSeconds;
  return {!in, in};
}

// A double tap is four steps of TapFrames: let go, press, let go, press; the
// right arrow's is the head-butt, the left one's the arm-break.
ScriptedPlayer::Keys ScriptedPlayer::specialsKeys(engine::World& world, double now) {
  if (!tapping_ && now - lastSpecial_ >= SpecialRecovery && inReach(world)) {
    tapping_ = nextIsHeadbutt_ ? Key::Right : Key::Left;
    nextIsHeadbutt_ = !nextIsHeadbutt_;
    tapFrame_ = frame_;
    lastSpecial_ = now;
  }
  if (!tapping_) return holdKeys();
  const long step = static_cast<long>((frame_ - tapFrame_) / TapFrames);
  if (step >= 4) {
    tapping_.reset();
    return holdKeys();
  }
  const bool down = step % 2 == 1;
  return {down && *tapping_ == Key::Left, down && *tapping_ == Key::Right};
}

// The nearest opponent's main body within reach of the fighter's own.
bool ScriptedPlayer::inReach(engine::World& world) {
  if (!own_) {
    opponents_.clear();
    for (Character* fighter : world.findObjectsOfType<Character>()) {
      if (fighter->Side == Side::Left && !own_) own_ = fighter;
      if (fighter->Side == Side::Right) opponents_.emplace_back(fighter);
    }
  }
  const Character* own = own_.get();
  if (!own || !own->Rigidbody) return false;
  const engine::Vec2 a = own->Rigidbody->position();
  for (const engine::Ref<Character>& ref : opponents_) {
    const Character* opponent = ref.get();
    if (!opponent || !opponent->Rigidbody) continue;
    const engine::Vec2 b = opponent->Rigidbody->position();
    const float reach = ReachPerScale * (std::abs(own->transform().localScale().x) +
                                         std::abs(opponent->transform().localScale().x));
    if (std::hypot(b.x - a.x, b.y - a.y) < reach) return true;
  }
  return false;
}

void ScriptedPlayer::apply(engine::Input& input, Keys wanted) {
  auto set = [&input](Key key, bool was, bool now) {
    if (now && !was) input.press(key);
    if (!now && was) input.release(key);
  };
  set(Key::Left, held_.left, wanted.left);
  set(Key::Right, held_.right, wanted.right);
  held_ = wanted;
}

}  // namespace game
