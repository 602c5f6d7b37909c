// The human controls in the real level scene: which controls each kind of
// level connects, the touch halves, the on-screen buttons of two players,
// keys and gamepads, and that a fighter stops when its player lets go.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/input_events.h"
#include "game/control/controller_manager.h"
#include "game/core/match_controller.h"
#include "tests/game/level_scene.h"

using engine::GamepadButton;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;
using game::Character;
using game::CharacterMovement;
using game::Side;

namespace {

using Kind = InputEvent::Kind;

// Loads real fights and feeds them input in three ways: raw events through a translator, key and
// touch state set on the world's Input, and pointer presses on the on-screen buttons. Input
// changes between frames, and the frames that follow carry it to the fighters, whose movement
// state the checks read. Only the second of two button clicks is expected to show its special
// without a frame in between. Looped cases load a fresh level each time, so fighters, buttons and
// controllers have to be fetched again after every load. A fixed frame step turns each gap between
// taps into a whole number of frames.
InputEvent key(Kind kind, Key k) {
  InputEvent e;
  e.kind = kind;
  e.key = k;
  return e;
}
// A stick event carries its position in stickX and passes Other as the button; a button event
// leaves stickX at 0.
InputEvent pad(Kind kind, GamepadButton button, float stickX = 0) {
  InputEvent e;
  e.kind = kind;
  e.button = button;
  e.stickX = stickX;
  return e;
}

// Shares its name with the level record, which is why that one is written game::Level throughout
// these cases.
enum class Level { Computer, TwoPlayers };

class Controls : public testing_support::LevelScene {
public:  // the cases' steps reach them too
  static constexpr double Step = 0.125;  // exact in binary, so tap gaps are exact too

  // Fills in the level before load(), because the scene is built from it. Only the fight against
  // the computer gets an enemy character; for two players the enemy type alone decides that the
  // second fighter is human.
  void loadKind(Level kind) {
    game::Level& level = madeLevel();
    if (kind == Level::Computer) {
      level.enemyCharacters.push_back(&assets.load<game::CharacterSettings>("fighters/enemies/classic-01.json"));
    } else {
      level.enemyType = game::EnemyType::Human;
    }
    load(level);
    run(1);  // past the split's cooldown, which counts from the clock's start
  }

  // The true argument includes inactive objects. Without it a controller that is switched off
  // would come back as null, and the cases could not check that it is there but off.
  template <class T>
  T* find() const {
    return world->findObjectOfType<T>(true);
  }
  // Null counts as inactive, so a false result does not tell a missing controller from one that is
  // switched off. A case that cares about the difference must check the pointer first.
  bool active(const engine::Component* c) const { return c && c->gameObject().activeInHierarchy(); }

  Character* fighter(Side side) const {
    for (Character* f : fighters()) {
      if (f->Side == side) return f;
    }
    return nullptr;
  }
  // Needs a loaded level with a fighter on that side, since fighter() gives null when there is
  // none and the result is used directly.
  CharacterMovement& moves(Side side = Side::Left) const { return *fighter(side)->Movement; }
  // -1, 0 or +1: the way it walks on the screen.
  static int walking(const CharacterMovement& m) {
    // Standing still is either flag being off: a direction without IsMoving is no walk, nor is
    // IsMoving with a direction of 0.
    if (!m.IsMoving || m.horizontal == 0) return 0;
    // horizontal is relative to the way the fighter faces, and the sign of Scale() turns it into a
    // screen direction. With horizontal 1 and a negative scale the product is negative, so the
    // result is -1, a walk to the left.
    return m.horizontal * m.Scale() > 0 ? 1 : -1;
  }

  void frame(double dt = Step) { world->frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  engine::Input& input() const { return engine::Input::of(*world); }
  // Takes a fraction of the screen width, so 0.7 becomes pixel 896 of 1280. The height is fixed at
  // the middle, as these cases only vary the side.
  static Vec2 at(float x) { return {x * 1280, 360}; }  // the camera's default pixels

  // player picks whose pair of buttons, which picks the button inside that pair. It works on a
  // switched-off controller too, because find() includes inactive objects; the won-match case
  // relies on that.
  game::CharacterMovementButton& button(Side player, Side which) const {
    game::TwoPlayerController* two = find<game::TwoPlayerController>();
    game::CharacterButtonController& pair =
        *(player == Side::Left ? two->leftPlayerButtonController : two->rightPlayerButtonController);
    return *(which == Side::Left ? pair.leftButton : pair.rightButton);
  }
  static void press(engine::Button& b, int pointer = 0) { b.pointerDown({pointer, {}, {}}); }
  // onIt says whether the pointer was still over the button when it lifted. A press that slides
  // off and then lifts passes false and must still end the hold.
  static void release(engine::Button& b, bool onIt = true, int pointer = 0) { b.pointerUp({pointer, {}, {}}, onIt); }
  void click(engine::Button& b) {
    press(b);
    release(b);
  }

  engine::InputTranslator translator;
};

TEST_F(Controls, EachKindOfLevelConnectsItsControls) {
  struct Case {
    const char* name;
    bool excludePlayer;
    game::EnemyType enemyType;
    bool single, two, keyboard;
  };
  // The last three columns are the controls that should be active. Excluding the player leaves
  // none of them on, although the enemy is the computer just as in the first row.
  const Case cases[] = {
      {"against the computer", false, game::EnemyType::AI, true, false, false},
      {"two players", false, game::EnemyType::Human, false, true, true},
      {"no player", true, game::EnemyType::AI, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::Level& level = madeLevel();
    level.excludePlayer = c.excludePlayer;
    level.enemyType = c.enemyType;
    // The computer's side needs a character to load, even in the row without a player; a human
    // opponent needs no entry here.
    if (c.enemyType == game::EnemyType::AI) {
      level.enemyCharacters.push_back(&assets.load<game::CharacterSettings>("fighters/enemies/classic-01.json"));
    }
    load(level);
    auto* single = find<game::SinglePlayerController>();
    auto* two = find<game::TwoPlayerController>();
    auto* keyboard = find<game::KeyboardController>();
    // All three controllers must exist in every kind of level, so that an inactive result below
    // really means switched off. It also guards the pointers used further down.
    ASSERT_TRUE(single && two && keyboard);
    EXPECT_EQ(active(single), c.single);
    EXPECT_EQ(active(two), c.two);
    // A platform without a keyboard keeps the keyboard controller off even for two players.
    EXPECT_EQ(active(keyboard), c.keyboard && game::HasKeyboard);
    if (c.single) {
      EXPECT_EQ(single->Character(), fighter(Side::Left));
    }
    if (c.two) {
      EXPECT_EQ(two->leftPlayerButtonController->Character(), fighter(Side::Left));
      EXPECT_EQ(two->rightPlayerButtonController->Character(), fighter(Side::Right));
      EXPECT_EQ(keyboard->Character(), fighter(Side::Left));
    }
  }
}

TEST_F(Controls, AWonMatchSwitchesTheHumanControlsOff) {
  loadKind(Level::TwoPlayers);
  // Raises the win event by hand, so the case needs no fight to be played to its end.
  game::MatchController::OnAnyCharacterWon(*world).raise();
  EXPECT_FALSE(active(find<game::SinglePlayerController>()));
  EXPECT_FALSE(active(find<game::TwoPlayerController>()));
  EXPECT_FALSE(active(find<game::KeyboardController>()));

  // Input given after the win must move nobody: both players' buttons and a key are held over four
  // frames, long enough for a walk to begin if any control were still connected.
  press(button(Side::Left, Side::Right));
  press(button(Side::Right, Side::Left));
  input().press(Key::Right);
  frames(4);
  EXPECT_EQ(walking(moves(Side::Left)), 0);
  EXPECT_EQ(walking(moves(Side::Right)), 0);
}

// Two clicks on one button: the one pointing at the opponent head-butts, the
// other breaks arms, for either player; 0.5 s apart still counts.
TEST_F(Controls, TwoClicksOnAButtonAreThatButtonsSpecial) {
  struct Case {
    Side player, which;
    int gapSteps;
    bool armbreak, headbutt;
  };
  // Gaps are in steps of 0.125 s: 2 is 0.25 s, 4 is exactly 0.5 s and still counts, 5 is 0.625 s
  // and does not. The button's meaning flips with the player, since the opponent stands on the
  // other side.
  const Case cases[] = {
      {Side::Left, Side::Left, 2, true, false},   {Side::Left, Side::Right, 2, false, true},
      {Side::Right, Side::Left, 2, false, true},  {Side::Right, Side::Right, 2, true, false},
      {Side::Left, Side::Left, 4, true, false},   {Side::Right, Side::Left, 4, false, true},
      {Side::Left, Side::Left, 5, false, false},  {Side::Right, Side::Right, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << static_cast<int>(c.player) << " button "
                                    << static_cast<int>(c.which) << " gap " << c.gapSteps * Step);
    loadKind(Level::TwoPlayers);
    engine::Button& b = button(c.player, c.which);
    click(b);
    frames(c.gapSteps);
    click(b);
    EXPECT_EQ(moves(c.player).IsArmBreaking, c.armbreak);
    EXPECT_EQ(moves(c.player).IsHeadbutting, c.headbutt);
    // The special belongs to the fighter of the player who clicked, so the other one must not
    // break arms as well.
    EXPECT_FALSE(moves(c.player == Side::Left ? Side::Right : Side::Left).IsArmBreaking);
  }
}

TEST_F(Controls, HoldingButtonsWalksAndSplitsAndLettingOneGoUnsplitsAtOnce) {
  loadKind(Level::TwoPlayers);
  engine::Button& left = button(Side::Right, Side::Left);
  engine::Button& right = button(Side::Right, Side::Right);
  press(left);
  frame();
  EXPECT_EQ(walking(moves(Side::Right)), -1);
  EXPECT_EQ(walking(moves(Side::Left)), 0) << "the other player's fighter";
  // A second pointer id, so that both buttons are held at once like two fingers; the first press
  // stays down.
  press(right, 1);
  frames(3);
  EXPECT_TRUE(moves(Side::Right).IsSplitting);
  release(left, false);
  frame();
  EXPECT_FALSE(moves(Side::Right).IsSplitting);
  // The split has to end on the first frame after the release, while the walk towards the held
  // side is only checked one frame later.
  frame();
  EXPECT_EQ(walking(moves(Side::Right)), 1) << "on the still-held side's way";
}

// Whatever the time of the last right tap, a fighter stops on the frame its
// player lets go.
TEST_F(Controls, AFighterStopsWhenItsPlayerLetsGo) {
  struct Case {
    const char* name;
    Side fighter;
    std::function<void(Controls&)> hold, letGo;
  };
  const Case cases[] = {
      {"keyboard left", Side::Left, [](Controls& t) { t.input().press(Key::Left); },
       [](Controls& t) { t.input().release(Key::Left); }},
      {"left player's left button", Side::Left, [](Controls& t) { press(t.button(Side::Left, Side::Left)); },
       [](Controls& t) { release(t.button(Side::Left, Side::Left)); }},
      {"left player's right button, let go off it", Side::Left,
       [](Controls& t) { press(t.button(Side::Left, Side::Right)); },
       [](Controls& t) { release(t.button(Side::Left, Side::Right), false); }},
      {"right player's right button", Side::Right, [](Controls& t) { press(t.button(Side::Right, Side::Right)); },
       [](Controls& t) { release(t.button(Side::Right, Side::Right)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadKind(Level::TwoPlayers);
    c.hold(*this);
    frames(2);
    // Proves that the fighter was walking before the release; otherwise the zero checks below
    // would pass for a control that does nothing.
    ASSERT_NE(walking(moves(c.fighter)), 0);
    c.letGo(*this);
    frame();
    EXPECT_EQ(walking(moves(c.fighter)), 0);
    // Another half second without input shows that the stop lasts and the walk does not start
    // again.
    frames(4);
    EXPECT_EQ(walking(moves(c.fighter)), 0);
  }
}

// The keyboard and the left buttons steer the same fighter: letting go of one
// does not stop what the other still holds.
TEST_F(Controls, TheKeyboardAndTheLeftButtonsShareTheLeftFighter) {
  if (!game::HasKeyboard) GTEST_SKIP() << "no keyboard on phones";
  loadKind(Level::TwoPlayers);
  input().press(Key::Right);
  press(button(Side::Left, Side::Left));
  frame();
  // The key is still down, so the fighter must go on to the right, although the button was pressed
  // later than the key.
  release(button(Side::Left, Side::Left), false);
  frames(3);
  EXPECT_EQ(walking(moves()), 1);

  // Now the other way round: the key goes up while the button stays held, and the fighter must
  // follow the button.
  press(button(Side::Left, Side::Left));
  input().release(Key::Right);
  frames(3);
  EXPECT_EQ(walking(moves()), -1);
}

// Keys and gamepads on the left fighter, against the computer (the touch
// controller reads them) and for two players (the keyboard controller does).
TEST_F(Controls, KeysAndGamepadsDriveTheLeftFighter) {
  if (!game::HasKeyboard) GTEST_SKIP() << "no keyboard on phones";
  enum Expect { WalksRight, WalksLeft, Splits, ArmBreaks, Headbutts };
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;  // each frame's events
    Expect expect;
  };
  // An empty second frame keeps the input held a frame longer before the check. The left arrow's
  // four events all arrive within one frame, so both taps must be counted from events and not from
  // the key's state at the frame's end. The right arrow's presses are two frames, or 0.25 s,
  // apart.
  const Case cases[] = {
      {"right arrow", {{key(Kind::KeyDown, Key::Right)}, {}}, WalksRight},
      {"left arrow", {{key(Kind::KeyDown, Key::Left)}, {}}, WalksLeft},
      {"space", {{key(Kind::KeyDown, Key::Space)}, {}}, Splits},
      {"left arrow twice within a frame", {{key(Kind::KeyDown, Key::Left), key(Kind::KeyUp, Key::Left),
                                            key(Kind::KeyDown, Key::Left), key(Kind::KeyUp, Key::Left)}}, ArmBreaks},
      {"right arrow twice, frames apart", {{key(Kind::KeyDown, Key::Right)}, {key(Kind::KeyUp, Key::Right)},
                                           {key(Kind::KeyDown, Key::Right), key(Kind::KeyUp, Key::Right)}}, Headbutts},
      {"stick right", {{pad(Kind::PadStick, GamepadButton::Other, 0.9f)}, {}}, WalksRight},
      {"d-pad left", {{pad(Kind::PadDown, GamepadButton::DpadLeft)}, {}}, WalksLeft},
      {"A", {{pad(Kind::PadDown, GamepadButton::A)}, {}}, Splits},
      {"X", {{pad(Kind::PadDown, GamepadButton::X)}}, ArmBreaks},
      {"B", {{pad(Kind::PadDown, GamepadButton::B)}}, Headbutts},
  };
  for (Level kind : {Level::Computer, Level::TwoPlayers}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (kind == Level::Computer ? ", against the computer" : ", two players"));
      loadKind(kind);
      // The translator belongs to the fixture and serves every case of the loop, so whatever it
      // still holds is released, and one frame lets the controllers see that before the case
      // begins.
      translator.letGoOfEverything(input());
      frame();
      for (const std::vector<InputEvent>& events : c.frames) {
        for (const InputEvent& e : events) translator.apply(e, input());
        frame();
      }
      const CharacterMovement& m = moves();
      // All four results are checked in each case, so a special that also walks, or a walk that
      // also splits, fails.
      EXPECT_EQ(walking(m), c.expect == WalksRight ? 1 : c.expect == WalksLeft ? -1 : 0);
      EXPECT_EQ(m.IsSplitting, c.expect == Splits);
      EXPECT_EQ(m.IsArmBreaking, c.expect == ArmBreaks);
      EXPECT_EQ(m.IsHeadbutting, c.expect == Headbutts);
      translator.letGoOfEverything(input());
    }
  }
}

TEST_F(Controls, AHeldTouchWalksItsHalfAndTheMiddleIsNeither) {
  struct Case {
    float x;
    int walks;
  };
  for (const Case c : {Case{0.7f, 1}, Case{0.2f, -1}, Case{0.5f, 0}}) {
    SCOPED_TRACE(c.x);
    loadKind(Level::Computer);
    auto* single = find<game::SinglePlayerController>();
    // Remembers both tap times, because a tap is proved below by its time having changed, whatever
    // value it had after loading.
    const float leftBefore = single->lastTimeTappedLeft, rightBefore = single->lastTimeTappedRight;
    input().touchDown(0, at(c.x));
    frame();
    EXPECT_EQ(walking(moves()), c.walks);
    frames(3);
    EXPECT_EQ(walking(moves()), c.walks);
    input().touchUp(0, at(c.x));
    frame();
    EXPECT_EQ(walking(moves()), 0);
    // Only the touched half may record a tap. A touch at 0.5 belongs to neither half, so both
    // times must stay as they were.
    EXPECT_EQ(single->lastTimeTappedLeft != leftBefore, c.walks == -1) << "a tap on the left half";
    EXPECT_EQ(single->lastTimeTappedRight != rightBefore, c.walks == 1) << "a tap on the right half";
  }
}

// A second new touch on a half within 0.5 s (strictly) is its special; every
// tap shows the tap effect.
TEST_F(Controls, ADoubleTapOnAHalfIsItsSpecial) {
  struct Case {
    float x;
    int gapSteps;
    bool armbreak, headbutt;
  };
  // 0.2 lies on the left half and 0.8 on the right. Four steps are exactly 0.5 s, which is too
  // late here, while the on-screen buttons still accept that gap.
  const Case cases[] = {
      {0.2f, 2, true, false}, {0.8f, 2, false, true}, {0.2f, 4, false, false}, {0.8f, 6, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " gap " << c.gapSteps * Step);
    loadKind(Level::Computer);
    input().touchDown(0, at(c.x));
    frame();
    EXPECT_NE(world->find("TapEffect"), nullptr);
    input().touchUp(0, at(c.x));
    // The frame that saw the first touch is already past and the second touch is seen in a frame
    // of its own. A gap of 2 therefore waits one frame here, and the two touches are seen 2 *
    // 0.125 = 0.25 s apart.
    frames(c.gapSteps - 1);
    EXPECT_FALSE(moves().IsArmBreaking || moves().IsHeadbutting);
    input().touchDown(0, at(c.x));
    frame();
    EXPECT_EQ(moves().IsArmBreaking, c.armbreak);
    EXPECT_EQ(moves().IsHeadbutting, c.headbutt);
    input().touchUp(0, at(c.x));
  }
}

// Only a second press within 0.5 s of the first is a special: a finger or an
// arrow held down is one press however long it stays, and a press held past
// the window is too old for the next one to double it.
TEST_F(Controls, AHeldPressIsNoSpecial) {
  struct Press {
    const char* name;
    bool left;  // the arm-break's half, or the head-butt's
    std::function<void(Controls&)> down, up;
  };
  const Press presses[] = {
      {"left half", true, [](Controls& t) { t.input().touchDown(0, at(0.2f)); },
       [](Controls& t) { t.input().touchUp(0, at(0.2f)); }},
      {"right half", false, [](Controls& t) { t.input().touchDown(0, at(0.8f)); },
       [](Controls& t) { t.input().touchUp(0, at(0.8f)); }},
      {"left arrow", true, [](Controls& t) { t.input().press(Key::Left); },
       [](Controls& t) { t.input().release(Key::Left); }},
      {"right arrow", false, [](Controls& t) { t.input().press(Key::Right); },
       [](Controls& t) { t.input().release(Key::Right); }},
  };
  struct Case {
    const char* name;
    int heldSteps;
    bool pressedAgain;  // a step after the lift
    bool special;
  };
  const Case cases[] = {
      {"held a second", 8, false, false},
      {"held past the window, then pressed again", 5, true, false},
      {"a short press, then pressed again", 2, true, true},
  };
  for (const Press& p : presses) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << p.name << ", " << c.name);
      loadKind(Level::Computer);
      // Out of reach: a knockout's slow motion would stretch the window.
      fighter(Side::Right)->gameObject().setActive(false);
      bool armbroke = false, headbutted = false;  // at any frame: an arm-break ends with its clip
      auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
          frame();
          armbroke = armbroke || moves().IsArmBreaking;
          headbutted = headbutted || moves().IsHeadbutting;
        }
      };
      p.down(*this);
      step(c.heldSteps);
      p.up(*this);
      step(1);
      if (c.pressedAgain) {
        p.down(*this);
        step(1);
        p.up(*this);
        step(1);
      }
      EXPECT_EQ(armbroke, c.special && p.left);
      EXPECT_EQ(headbutted, c.special && !p.left);
    }
  }
}

TEST_F(Controls, TwoFingersSplitAndLiftingEitherUnsplits) {
  // Lifts the first finger in one round and the second in the other, as the split must not depend
  // on which of them came first.
  for (int lifted : {0, 1}) {
    SCOPED_TRACE(lifted);
    loadKind(Level::Computer);
    input().touchDown(0, at(0.3f));
    frame();
    input().touchDown(1, at(0.8f));
    frames(3);
    EXPECT_TRUE(moves().IsSplitting);
    EXPECT_EQ(walking(moves()), 0);
    input().touchUp(lifted, at(lifted == 0 ? 0.3f : 0.8f));
    frame();
    EXPECT_FALSE(moves().IsSplitting);
    // Lifts the finger that is still down; after that the fighter must neither split nor walk.
    input().touchUp(1 - lifted, at(lifted == 0 ? 0.8f : 0.3f));
    frame();
    EXPECT_FALSE(moves().IsSplitting);
    EXPECT_EQ(walking(moves()), 0);
  }
}

}  // namespace
