// The computer opponent: its cool-down by difficulty, how its walks are
// chosen in and out of the danger zone, the walk on roped levels, the pause
// of its decisions between a knockout and the next round, and a controller
// whose fighter went away with the arena.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/register_types.h"
#include "game/control/ai/blackboard.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/control/ai/enemy_states.h"
#include "game/core/arena.h"
#include "game/types/game_random.h"
#include "game/core/level_start.h"
#include "game/core/match_controller.h"
#include "game/register_types.h"
#include "game/ui/level_selection_panel.h"
#include "tests/game/level_scene.h"

namespace {

TEST(EnemyCooldown, OneAndAHalfSecondsOverTheDifficulty) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::log::setStderr(false);
  struct Case {
    float difficulty;
    float cooldown;
    float difficultyAfter;
  };
  const Case cases[] = {{1, 1.5f, 1}, {2, 0.75f, 2}, {0.5f, 3, 0.5f}, {0, 1.5f, 1}, {-2, 1.5f, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.difficulty);
    engine::World world;
    auto& fighter = world.createObject("Fighter").addComponent<game::Character>();
    fighter.Difficulty = k.difficulty;
    engine::GameObject& brain = world.createObject("EnemyController");
    auto& fsm = brain.addComponent<game::FSM>();
    auto& controller = brain.addComponent<game::EnemyCharacterController>();
    controller.AddCharacterToController(fighter);
    EXPECT_FLOAT_EQ(controller.AttackCooldown, k.cooldown);
    EXPECT_EQ(fighter.Difficulty, k.difficultyAfter);
    EXPECT_TRUE(fsm.isRunning);  // connecting runs the machine
  }
  engine::log::setStderr(true);
}

// The first classic level, its computer fighter steered by states made here.
class EnemyAi : public testing_support::LevelScene {
protected:
  static constexpr double Dt = 0.02;

  void SetUp() override {
    LevelScene::SetUp();
    engine::log::setStderr(false);
    game::LevelChoice first;
    ASSERT_TRUE(game::LevelChoice::parse("classic:1", first));
    ASSERT_EQ(game::StartLevel(*world, first), "");
    // The level is built behind the fade.
    for (int i = 0; i < 200 && !controller; ++i) {
      world->frame(Dt);
      controller = world->findObjectOfType<game::EnemyCharacterController>();
    }
    ASSERT_NE(controller, nullptr);
    world->frame(Dt);  // the machine's first run
    ASSERT_NE(controller->Character(), nullptr);
    fsm = controller->fsm.get();
    ASSERT_NE(fsm, nullptr);
    for (game::Character* c : fighters()) {
      if (c != controller->Character()) player = c;
    }
    ASSERT_NE(player, nullptr);
    // Nothing moves the controller's own object: keep it far off, so a
    // distance measured from it would show.
    controller->transform().setPosition({40, 30, 0});
  }
  void TearDown() override {
    engine::log::setStderr(true);
    LevelScene::TearDown();
  }

  game::MoveState& enterMove(game::MoveState& asset) {
    fsm->Transition(asset);
    return dynamic_cast<game::MoveState&>(*fsm->currentState());
  }
  game::Character& enemy() { return *controller->Character(); }
  float bodyDistance() {
    const engine::Vec3 a = enemy().transform().position(), b = player->transform().position();
    return std::hypot(a.x - b.x, a.y - b.y);
  }

  game::EnemyCharacterController* controller = nullptr;
  game::FSM* fsm = nullptr;
  game::Character* player = nullptr;
  game::MoveState walks;  // no transitions: the machine stays in it
};

TEST_F(EnemyAi, TheDistanceIsMeasuredBetweenTheFightersBodies) {
  game::MoveState& move = enterMove(walks);
  world->frame(Dt);
  const float measured = fsm->Blackboard().GetFloat("DistanceToClosestEnemy");
  EXPECT_NEAR(measured, bodyDistance(), 0.05f);
  EXPECT_GT(measured, 4);  // they start about 5 apart
  EXPECT_EQ(fsm->Blackboard().GetBool("InDangerZone"), measured < fsm->Blackboard().GetFloat("DangerZoneRadius"));
  ASSERT_EQ(move.enemies.size(), 1u);
  EXPECT_EQ(move.enemies.front().get(), player);
}

// The computer is in danger just inside the radius its blackboard ships with,
// measured straight between the bodies, and not just outside it.
TEST_F(EnemyAi, TheDangerZoneIsTheShippedRadius) {
  float radius = 0;
  for (const game::FloatParameter& p : assets.load<game::Blackboard>("ai/blackboard.json").floatParameters) {
    if (p.variableName == "DangerZoneRadius") radius = p.defaultValue;
  }
  ASSERT_GT(radius, 0.5f);
  struct Case {
    float dx, dy;  // the player from the computer, in radii
    bool inDanger;
  };
  const Case cases[] = {{0.98f, 0, true}, {1.02f, 0, false}, {0.68f, 0.68f, true}, {0.75f, 0.75f, false}};
  game::MoveState& move = enterMove(walks);
  fsm->Stop();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " radii");
    const engine::Vec3 at = enemy().transform().position();
    player->transform().setPosition({at.x - c.dx * radius, at.y + c.dy * radius, at.z});
    move.OnUpdate();
    EXPECT_EQ(fsm->Blackboard().GetBool("InDangerZone"), c.inDanger) << "at " << bodyDistance();
  }
}

TEST_F(EnemyAi, InsideTheDangerZoneEveryWalkBacksOffForTheBackwardDurationAndItsSpread) {
  walks.moveForwardDuration = 5;
  walks.moveBackwardDuration = 1;
  walks.moveDurationRandomization = 0.5f;
  fsm->Blackboard().SetFloat("DangerZoneRadius", 1000);
  // Each entry chooses a walk on its first frame; many entries, many draws,
  // and the fighter hardly moves.
  float shortest = 10, longest = 0;
  for (int entry = 0; entry < 40; ++entry) {
    game::MoveState& move = enterMove(walks);
    world->frame(Dt);
    EXPECT_EQ(move.horizontal, -1);
    shortest = std::min(shortest, move.moveTimer + static_cast<float>(Dt));
    longest = std::max(longest, move.moveTimer + static_cast<float>(Dt));
  }
  EXPECT_GE(shortest, 0.5f - 1e-4f);
  EXPECT_LE(longest, 1.5f + 1e-4f);
  EXPECT_GT(longest - shortest, 0.5f);  // the spread is used
}

TEST_F(EnemyAi, OutsideTheZoneWalksAlternateStartingBackward) {
  walks.moveForwardDuration = 2;
  walks.moveBackwardDuration = 1;
  walks.moveDurationRandomization = 0;
  fsm->Blackboard().SetFloat("DangerZoneRadius", 0);
  game::MoveState& move = enterMove(walks);
  world->frame(Dt);
  EXPECT_EQ(move.horizontal, -1);
  EXPECT_NEAR(move.moveTimer, 1 - Dt, 1e-5);
  int frames = 0;
  while (move.horizontal < 0 && frames < 100) {
    world->frame(Dt);
    ++frames;
  }
  EXPECT_NEAR(frames, 1 / Dt, 1.5);
  EXPECT_NEAR(move.moveTimer, 2 - Dt, 0.02);
}

TEST_F(EnemyAi, TheChanceOfFinishingAWalk) {
  for (float probability : {0.f, 1.f}) {
    SCOPED_TRACE(probability);
    walks.finishingMovingProbability = probability;
    walks.moveForwardDuration = walks.moveBackwardDuration = 0.05f;  // many walks
    enterMove(walks);
    EXPECT_FALSE(fsm->Blackboard().GetBool("HasFinishedMoving"));
    world->frame(Dt);
    EXPECT_EQ(fsm->Blackboard().GetBool("HasFinishedMoving"), probability == 1);
    world->runFrames(200, Dt);
    EXPECT_EQ(fsm->Blackboard().GetBool("HasFinishedMoving"), probability == 1);
  }
}

TEST_F(EnemyAi, OnARopedLevelItWalksOnlyInsideItsStretch) {
  game::LevelSelectionPanel::shared(*world).ischeckRopeEnable = true;
  struct Case {
    float x;
    bool walksForward;
  };
  const Case cases[] = {{0.5f, false}, {1.5f, true}, {9, true}, {9.01f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    game::MoveState& move = enterMove(walks);
    fsm->Stop();
    game::CharacterMovement& legs = *enemy().Movement;
    legs.StopMoving();
    legs.IsHeadbutting = !k.walksForward;  // a walk inside the stretch keeps a head-butt going
    legs.IsArmBreaking = true;
    const engine::Vec3 at = enemy().transform().localPosition();
    enemy().transform().setLocalPosition({k.x, at.y, at.z});
    move.ropeEnemyMovement();
    EXPECT_FALSE(legs.IsArmBreaking);
    EXPECT_FALSE(legs.IsHeadbutting);
    EXPECT_TRUE(legs.IsMoving);
    EXPECT_EQ(legs.horizontal > 0, k.walksForward) << legs.horizontal;
  }
}

// A big fighter's danger zone grows with the two fighters' size when asked,
// and it walks at a player's pace when its walk is not scaled.
TEST_F(EnemyAi, SizeGrowsTheDangerZoneAndScalesTheWalkOnlyWhenAsked) {
  const float radius = fsm->Blackboard().GetFloat("DangerZoneRadius");
  struct Case {
    float scale;  // both fighters'
    bool dangerZoneScales, scaledWalk;
    bool inDanger;  // with the player 1.3 radii away
  };
  const Case cases[] = {{1, true, true, false}, {2, true, true, true}, {2, false, true, false}, {2, true, false, true}};
  game::MoveState& move = enterMove(walks);
  fsm->Stop();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", scaling the zone " << c.dangerZoneScales
                                    << ", scaling the walk " << c.scaledWalk);
    move.dangerZoneScales = c.dangerZoneScales;
    move.scaledWalk = c.scaledWalk;
    enemy().transform().setLocalScale({-c.scale, c.scale, 1});
    player->transform().setLocalScale({c.scale, c.scale, 1});
    const engine::Vec3 at = enemy().transform().position();
    player->transform().setPosition({at.x - 1.3f * radius, at.y, at.z});
    move.horizontal = 1;
    move.moveTimer = 10;
    move.OnUpdate();
    EXPECT_EQ(fsm->Blackboard().GetBool("InDangerZone"), c.inDanger) << "at " << bodyDistance();
    // The walk's direction on screen comes out times the fighter's scale once more.
    EXPECT_FLOAT_EQ(enemy().Movement->horizontal, c.scaledWalk ? c.scale * c.scale : c.scale);
  }
}

// With its opponent close and at the floor's end behind it, the computer
// stops its walk forward rather than shove it off; away from the end, or with
// no shove margin, it walks on.
TEST_F(EnemyAi, ItDoesNotShoveItsOpponentOffTheFloor) {
  const float radius = fsm->Blackboard().GetFloat("DangerZoneRadius");
  const game::Arena* arena = enemy().gameObject().getComponentInParent<game::Arena>();
  ASSERT_NE(arena, nullptr);
  const float end = arena->floorSpan().left;  // the computer faces left, towards it
  struct Case {
    float margin, playerFromEnd;
    bool walksOn;
  };
  const Case cases[] = {{2.5f, 0.5f, false}, {0, 0.5f, true}, {2.5f, 6, true}};
  game::MoveState& move = enterMove(walks);
  fsm->Stop();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "margin " << c.margin << ", player " << c.playerFromEnd << " from the end");
    move.shoveMargin = c.margin;
    const engine::Vec3 at = player->transform().position();
    player->transform().setPosition({end + c.playerFromEnd, at.y, at.z});
    enemy().transform().setPosition({end + c.playerFromEnd + 0.5f * radius, at.y, at.z});
    enemy().Movement->StopMoving();
    move.horizontal = 1;
    move.moveTimer = 10;
    move.OnUpdate();
    EXPECT_EQ(enemy().Movement->IsMoving, c.walksOn);
  }
}

// Backing off near the end of the floor behind it, the computer comes forward
// again instead of walking off; with no edge margin it walks on off the floor.
TEST_F(EnemyAi, ItDoesNotBackOffItsFloor) {
  for (float margin : {1.5f, 0.f}) {
    SCOPED_TRACE(margin);
    walks.edgeMargin = margin;
    walks.moveBackwardDuration = 30;  // one long walk away
    walks.moveDurationRandomization = 0;
    game::MoveState& move = enterMove(walks);
    move.horizontal = 1;  // so the first walk chosen is the backward one
    const float start = enemy().Rigidbody->position().x;
    for (int i = 0; i < 250; ++i) world->frame(Dt);
    const float x = enemy().Rigidbody->position().x;
    if (margin > 0) {
      EXPECT_LT(x, 7 - 0.5f) << "walked off from " << start;
      EXPECT_FALSE(enemy().IsKnockedOut);
    } else {
      EXPECT_TRUE(enemy().IsKnockedOut || x > 7) << "stayed on at " << x;
    }
    load(level("levels/classic/level-01.json"));
    world->frame(Dt);
    controller = world->findObjectOfType<game::EnemyCharacterController>();
    fsm = controller->fsm.get();
    world->frame(Dt);
  }
}

// The rope's stretch is the tied fighter's: a computer steering the other side
// of a roped level (a simulated player) walks in as on any level, instead of
// backing off the far end of the floor.
TEST_F(EnemyAi, OnARopedLevelTheOtherSideWalksFreely) {
  game::LevelSelectionPanel::shared(*world).ischeckRopeEnable = true;
  engine::GameObject& brain =
      world->instantiate(assets.load<engine::Template>("templates/control/enemy-controller.json").root());
  brain.getComponent<game::EnemyCharacterController>()->AddCharacterToController(*player);
  const float start = player->Rigidbody->position().x;
  float farthestIn = start;
  for (int i = 0; i < 150; ++i) {
    world->frame(Dt);
    farthestIn = std::max(farthestIn, player->Rigidbody->position().x);
  }
  EXPECT_GT(farthestIn, start + 0.5f) << "it never walked towards the tied fighter";
}

TEST_F(EnemyAi, NoDecisionsBetweenAKnockoutAndTheNextRound) {
  int roundsStarted = 0;
  game::MatchController::OnRoundStarted(*world).subscribe(this, [&] { ++roundsStarted; });
  world->runFrames(20, Dt);
  ASSERT_TRUE(enemy().Movement->IsMoving);
  game::State* state = fsm->currentState();
  ASSERT_NE(state, nullptr);
  const float distance = fsm->Blackboard().GetFloat("DistanceToClosestEnemy");
  auto* move = dynamic_cast<game::MoveState*>(state);
  const float timer = move ? move->moveTimer : 0;

  player->Knockout();
  EXPECT_FALSE(fsm->isRunning);
  EXPECT_FALSE(enemy().Movement->IsMoving) << "a walk left going would carry it off the floor";
  for (int i = 0; i < 100 && roundsStarted == 0; ++i) {
    world->frame(Dt);
    if (roundsStarted) break;
    ASSERT_EQ(fsm->currentState(), state);
    EXPECT_EQ(fsm->Blackboard().GetFloat("DistanceToClosestEnemy"), distance);
    if (move) {
      EXPECT_EQ(move->moveTimer, timer);
    }
  }
  // The revive: 3 s of real time, then the float home. Looked at as the round
  // starts, before the fight can bring another knockout.
  for (int i = 0; i < 600 && roundsStarted == 0; ++i) world->frame(Dt);
  ASSERT_EQ(roundsStarted, 1);
  EXPECT_TRUE(fsm->isRunning);
  game::MatchController::OnRoundStarted(*world).unsubscribe(this);
}

TEST_F(EnemyAi, AControllerWhoseFighterIsGoneDoesNothing) {
  game::AttackState strike;
  strike.transitions = {{&walks, {}}};
  walks.transitions = {{&strike, {}}};  // through both states, frame after frame
  world->destroy(enemy().gameObject());
  world->frame(Dt);
  ASSERT_EQ(controller->Character(), nullptr);

  engine::LogCapture log;
  fsm->Transition(walks);
  world->runFrames(10, Dt);
  controller->OnRoundEnded();
  controller->OnRoundStarted();
  world->runFrames(10, Dt);
  for (const std::string& line : log.lines()) ADD_FAILURE() << line;
  EXPECT_NE(fsm->currentState(), nullptr);
}

TEST_F(EnemyAi, TheShippedGraphWalksInStrikesAndBacksOff) {
  // From the start the computer closes in; once it struck it leaves the zone again.
  bool struck = false, backedOff = false;
  float closest = bodyDistance();
  for (int frame = 0; frame < 1000 && !backedOff; ++frame) {
    world->frame(Dt);
    if (!fsm->isRunning) break;  // a knockout ends the look
    closest = std::min(closest, bodyDistance());
    const std::string state = fsm->currentState() ? fsm->currentState()->path() : "";
    if (state == "ai/attack.json") struck = true;
    if (struck && state != "ai/attack.json" && !fsm->Blackboard().GetBool("InDangerZone")) backedOff = true;
  }
  EXPECT_TRUE(struck);
  EXPECT_LT(closest, fsm->Blackboard().GetFloat("DangerZoneRadius"));
}

// With a teammate close in front, the computer leaves it to fight: it does not
// walk into its back, nor strike though the opponent beyond is in reach.
TEST_F(EnemyAi, ItWaitsBehindATeammateInFront) {
  for (float spacing : {2.4f, 0.f}) {
    SCOPED_TRACE(spacing);
    load(level("levels/classic/level-12.json"));
    world->frame(Dt);
    std::vector<game::EnemyCharacterController*> brains = world->findObjectsOfType<game::EnemyCharacterController>();
    ASSERT_EQ(brains.size(), 2u);
    world->frame(Dt);
    // The one further from the player stands behind the other.
    auto xOf = [](game::EnemyCharacterController* c) { return c->Character()->transform().position().x; };
    game::EnemyCharacterController* back = xOf(brains[0]) > xOf(brains[1]) ? brains[0] : brains[1];
    game::EnemyCharacterController* front = back == brains[0] ? brains[1] : brains[0];
    ASSERT_LT(xOf(back) - xOf(front), spacing > 0 ? spacing : 2.4f);
    front->fsm->Stop();
    walks.teammateSpacing = spacing;
    walks.moveForwardDuration = 30;
    walks.moveDurationRandomization = 0;
    back->fsm->Transition(walks);
    auto& move = dynamic_cast<game::MoveState&>(*back->fsm->currentState());
    move.horizontal = -1;  // so the first walk chosen is forward
    back->fsm->Blackboard().SetFloat("DangerZoneRadius", 1000);
    world->runFrames(2, Dt);
    EXPECT_EQ(back->fsm->Blackboard().GetBool("InDangerZone"), spacing == 0);
    EXPECT_EQ(move.horizontal, spacing == 0 ? -1 : 1);
    EXPECT_EQ(back->Character()->Movement->IsMoving, spacing == 0);
  }
}

}  // namespace
