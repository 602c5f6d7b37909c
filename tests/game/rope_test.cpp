// The rope: built between two bodies, the authored rope holding a fighter,
// and what it refuses.

#include "game/fighter/rope.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/physics/joints.h"
#include "fight_scene.h"
#include "game/fighter/character_movement.h"
#include "game/fighter/ragdoll_bone.h"

namespace {

class RopeTest : public testing_support::FightScene {
protected:
  // Dynamic by default, so gravity and joints move the body. Tests pass Static for a fixed post
  // and Kinematic for an end that they drive by velocity.
  engine::Rigidbody& body(const char* name, engine::Vec2 at, engine::BodyType type = engine::BodyType::Dynamic) {
    auto& object = world.createObject(name);
    object.transform().setPosition({at.x, at.y, 0});
    auto& rb = object.addComponent<engine::Rigidbody>();
    rb.setBodyType(type);
    return rb;
  }

  // The authored rope hanging from `at`, its last bone tied to the fighter's
  // first child as the arena ties it.
  game::Rope& tieRope(engine::Vec3 at, game::Character& fighter) {
    auto& rope = world.instantiate(assets.load<engine::Template>("templates/rope.json").root(), at, 0);
    // Index 32 is the 33rd bone, so 32 gaps lie between the first bone and the tied one; the
    // length expected of a taut rope counts on this.
    auto& tie = *rope.getComponent<game::JointCreator>()->allbones.at(32)->getComponent<engine::DistanceJoint>();
    tie.setConnectedBody(fighter.gameObject().child(0)->getComponent<engine::Rigidbody>());
    // The anchors are local to each body: the bone's own centre, and a point about 0.28 below the
    // torso's origin. With a distance of 0.005 the two practically touch, so the tie adds about
    // 0.28 to the reach of the rope.
    tie.setAnchor({0, 0});
    tie.setConnectedAnchor({5.028492e-8f, -0.2782609f});
    tie.setDistance(0.005f);
    return *rope.getComponent<game::Rope>();
  }
};

// Five points make four gaps, so over a distance of 4 the step is 1 and point i lies at x = i. The
// first four points each hold a DistanceJoint to the next one, and the last holds a FixedJoint to
// the end body instead.
TEST_F(RopeTest, CreateSpacesItsPointsEvenlyAndJoinsEachToTheNext) {
  auto& from = body("from", {0, 0}, engine::BodyType::Static);
  auto& to = body("to", {4, 0});
  game::Rope* rope = game::Rope::Create(from, to, 5, 0.3f, true);
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->gameObject().name(), "Rope");
  ASSERT_EQ(rope->points.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    engine::GameObject& point = *rope->points[i];
    EXPECT_EQ(point.name(), "Point" + std::to_string(i));
    // The points are root objects, not children of the rope, so they are reached through its list
    // of points and not through its hierarchy.
    EXPECT_EQ(point.parent(), nullptr);
    EXPECT_FLOAT_EQ(point.transform().position().x, static_cast<float>(i));
    EXPECT_FLOAT_EQ(point.transform().position().y, 0);
    auto* collider = point.getComponent<engine::CircleCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius(), 0.1f);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_TRUE(point.getComponent<engine::Rigidbody>()->freezeRotation());
    auto* link = point.getComponent<engine::DistanceJoint>();
    if (i < 4) {
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->connectedBody(), rope->points[i + 1]->getComponent<engine::Rigidbody>());
    } else {
      EXPECT_EQ(link, nullptr);
    }
  }
  EXPECT_EQ(rope->points[4]->getComponent<engine::FixedJoint>()->connectedBody(), &to);
  EXPECT_EQ(rope->start.get(), &from.transform());
  EXPECT_FLOAT_EQ(rope->trailRenderer->widthMultiplier, 0.3f);
  EXPECT_EQ(rope->lineRenderer.get(), nullptr);
}

TEST_F(RopeTest, TheFirstPointFollowsTheStartUntilItIsDestroyed) {
  // A kinematic start moves at the velocity given and is not pulled back by the rope, so after 0.5
  // s at speed 1 it is near x = 0.5 and the first point must be there too.
  auto& from = body("from", {0, 0}, engine::BodyType::Kinematic);
  auto& to = body("to", {2, 0});
  game::Rope& rope = *game::Rope::Create(from, to, 3, 0.1f, false);
  from.setVelocity({1, 0});
  run(0.5);
  EXPECT_NEAR(rope.points[0]->transform().position().x, from.position().x, 0.05f);
  world.destroy(from.gameObject());
  run(1);
  EXPECT_LT(rope.points[0]->transform().position().y, -0.5f);  // free, it falls with the end
}

TEST_F(RopeTest, TheAuthoredRopeHoldsAPulledFighterAtItsLength) {
  game::Character& fighter = spawn(2);
  const engine::Vec3 post{-1, 1, 0};
  game::Rope& rope = tieRope(post, fighter);
  auto& movement = *fighter.getComponent<game::CharacterMovement>();
  movement.Move(1);  // away from the post
  auto& torso = *fighter.gameObject().child(0);
  // 32 × 0.125 + 0.3 = 4.3, so the farthest distance must end between 3.8 and 4.5. The lower bound
  // matters as much as the upper: a fighter that never reached the end of the rope would pass the
  // upper one without testing it.
  const float length = 32 * 0.125f + 0.3f;  // the bones, the tie and the tie's offset on the torso
  float farthest = 0;
  // The distance is sampled every frame because the fighter may swing back after the rope goes
  // taut; the last position alone could miss the peak.
  for (int i = 0; i < steps(4); ++i) {
    world.frame(Step);
    const engine::Vec2 d = torso.transform().position().xy() - engine::Vec2{post.x, post.y};
    farthest = std::max(farthest, std::sqrt(engine::Vec2::dot(d, d)));
  }
  EXPECT_GT(farthest, length - 0.5f);  // it was pulled taut
  EXPECT_LT(farthest, length + 0.2f);
  // The post end must stay put under the pull, or the measured distance would say nothing about
  // the rope's length.
  const engine::Vec2 first = rope.points.front()->transform().position().xy();
  EXPECT_NEAR(first.x, post.x, 0.01f);
  EXPECT_NEAR(first.y, post.y, 0.01f);
}

// The line holds world positions, not offsets from the rope object, which stands at (-1, 1). The
// sizes are asserted first because the loop indexes both lists.
TEST_F(RopeTest, TheLineFollowsThePoints) {
  game::Character& fighter = spawn(2);
  game::Rope& rope = tieRope({-1, 1, 0}, fighter);
  run(1);
  ASSERT_EQ(rope.lineRenderer->points.size(), rope.points.size());
  for (size_t i = 0; i < rope.points.size(); ++i) {
    EXPECT_FLOAT_EQ(rope.lineRenderer->points[i].x, rope.points[i]->transform().position().x);
    EXPECT_FLOAT_EQ(rope.lineRenderer->points[i].y, rope.points[i]->transform().position().y);
  }
}

// Even spacing needs at least one gap, so two points are the minimum. A refusal returns null,
// names both bodies in the log and leaves no "Rope" object behind in the world.
TEST_F(RopeTest, CreateRefusesAResolutionWithoutTwoEnds) {
  auto& from = body("Post", {0, 0}, engine::BodyType::Static);
  auto& to = body("Enemy", {4, 0});
  for (int resolution : {1, 0, -3}) {
    // A fresh capture for each resolution, so a message from an earlier pass cannot satisfy the
    // check of a later one.
    engine::LogCapture log;
    EXPECT_EQ(game::Rope::Create(from, to, resolution, 0.2f, false), nullptr) << resolution;
    EXPECT_TRUE(log.contains("\"Post\"") && log.contains("\"Enemy\"")) << resolution;
  }
  EXPECT_EQ(world.find("Rope"), nullptr);
}

TEST_F(RopeTest, ALineWithTooFewPositionsIsReportedOnceAndLeftAlone) {
  auto& from = body("from", {0, 0}, engine::BodyType::Static);
  auto& to = body("to", {3, 0});
  game::Rope& rope = *game::Rope::Create(from, to, 4, 0.2f, false);
  // The unusual name lets the count below pick out this rope's report among whatever else is
  // logged.
  rope.gameObject().setName("ShortLine");
  auto& line = rope.gameObject().addComponent<engine::Line>();
  // Two positions for four points. The value (9, 9) lies far from the rope, which starts along x =
  // 0 to 3, so even a partial write would show. The run spans several frames, yet the report may
  // come only once.
  line.points = {{9, 9}, {9, 9}};
  rope.lineRenderer = &line;
  engine::LogCapture log;
  run(0.2);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("\"ShortLine\"") != std::string::npos; }),
            1);
  EXPECT_EQ(line.points, (std::vector<engine::Vec2>{{9, 9}, {9, 9}}));
}

}  // namespace
