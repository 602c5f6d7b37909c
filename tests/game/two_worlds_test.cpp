// Worlds share nothing: two duels stepped side by side, frame by frame or on
// two threads, end exactly where one duel run alone ends.

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/register_types.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/character.h"
#include "game/register_types.h"

namespace {

constexpr double Frame = 1.0 / 60;
constexpr int Frames = 480;  // eight seconds: walks, a clash, a knockout and its revive

struct Command {
  int frame;
  const char* fighter;
  const char* operation;
  // Left empty for operations that take no value, such as Split; the message then carries an empty
  // CallArg.
  std::optional<float> argument;
};

// Both fighters walk in, strike, split, and the left one is knocked out.
const std::vector<Command> Script = {
    {10, "Left", "Move", 1.0f},    {10, "Right", "Move", -1.0f}, {70, "Right", "Headbutt", {}},
    {90, "Left", "StopMoving", {}}, {95, "Left", "Armbreaker", {}}, {120, "Right", "Split", {}},
    {150, "Right", "Unsplit", {}},  {160, "Right", "StopMoving", {}}, {200, "Left", "Knockout", {}},
    {260, "Left", "Revive", {}},    {300, "Left", "Move", -1.0f},  {360, "Left", "StopMoving", {}},
};

class Duel {
public:
  Duel() {
    auto& floor = world.createObject("floor");
    floor.transform().setLocalPosition({0, -3.5f});
    floor.addComponent<engine::BoxCollider>().setSize({14, 1});
    world.createObject("forces").addComponent<game::BodyForceController>();
    const auto& fighter = assets.load<engine::Template>("templates/fighter.json").root();
    world.instantiate(fighter, {-1.5f, -1.6f, 0}, 0).setName("Left");
    auto& right = world.instantiate(fighter, {1.5f, -1.6f, 0}, 0);
    right.setName("Right");
    right.transform().setLocalScale({-1, 1, 1});
  }

  void frame() {
    // Commands go out before the step of the frame they name, in the order of the list: at frame
    // 10 Left is told to move, then Right, and only then does the world advance.
    for (const Command& c : Script) {
      if (c.frame != frameCount) continue;
      engine::GameObject* target = world.find(c.fighter);
      ASSERT_NE(target, nullptr) << c.fighter;
      world.sendMessage(*target, c.operation, c.argument ? engine::CallArg{*c.argument} : engine::CallArg{});
    }
    world.frame(Frame);
    ++frameCount;
  }

  void run() {
    while (frameCount < Frames) frame();
  }

  struct Pose {
    engine::Vec2 position;
    float rotation;
    engine::Vec2 velocity;
  };
  // The poses come in the order the world lists its bodies. Comparing by index relies on duels
  // built the same way listing them alike.
  std::vector<Pose> bodies() {
    std::vector<Pose> poses;
    for (engine::Rigidbody* body : world.findObjectsOfType<engine::Rigidbody>()) {
      poses.push_back({body->position(), body->rotation(), body->velocity()});
    }
    return poses;
  }

  // The order matters: the world takes the address of the assets and the physics refers to the
  // world, so each is built after, and destroyed before, what it uses.
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  engine::World world{&assets};
  engine::PhysicsSystem physics{world};
  int frameCount = 0;
};

// Bit for bit: the same floats, not nearly the same.
void expectSame(const std::vector<Duel::Pose>& alone, const std::vector<Duel::Pose>& other) {
  ASSERT_EQ(alone.size(), other.size());
  for (size_t i = 0; i < alone.size(); ++i) {
    // EXPECT_EQ and not EXPECT_FLOAT_EQ, which would let a difference of a few units in the last
    // place through.
    EXPECT_EQ(alone[i].position.x, other[i].position.x) << "body " << i;
    EXPECT_EQ(alone[i].position.y, other[i].position.y) << "body " << i;
    EXPECT_EQ(alone[i].rotation, other[i].rotation) << "body " << i;
    EXPECT_EQ(alone[i].velocity.x, other[i].velocity.x) << "body " << i;
    EXPECT_EQ(alone[i].velocity.y, other[i].velocity.y) << "body " << i;
  }
}

class TwoWorlds : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    // The reference run has its world to itself and ends before a test builds its own duels. The
    // poses are copies, so they outlast it. Types are registered above, before a second thread
    // exists.
    Duel duel;
    duel.run();
    alone = duel.bodies();
    // The script must have done something worth comparing.
    ASSERT_FALSE(alone.empty());
    ASSERT_FALSE(duel.world.find("Left")->getComponent<game::Character>()->IsKnockedOut) << "revived by the end";
  }

  std::vector<Duel::Pose> alone;
};

TEST_F(TwoWorlds, SteppedInterleavedEndAsOneAlone) {
  Duel first, second;
  // Switching worlds after every frame would let state left behind by one step reach the other
  // duel's next step.
  for (int i = 0; i < Frames; ++i) {
    first.frame();
    second.frame();
  }
  expectSame(alone, first.bodies());
  expectSame(alone, second.bodies());
}

TEST_F(TwoWorlds, RunOnTwoThreadsEndAsOneAlone) {
  Duel first, second;
  // The second duel belongs to this thread until join returns; only then may its bodies be read.
  // The first is run by the test's own thread meanwhile.
  std::thread other([&] { second.run(); });
  first.run();
  other.join();
  expectSame(alone, first.bodies());
  expectSame(alone, second.bodies());
}

}  // namespace
