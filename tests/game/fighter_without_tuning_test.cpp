// A fighter whose template names no body tuning is reported at start and left
// alone, instead of bringing the game down.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/game/fight_scene.h"

namespace {

using FighterWithoutTuning = testing_support::FightScene;

TEST_F(FighterWithoutTuning, IsReportedByNameAndLivesThroughAFight) {
  auto prototype =
      std::move(engine::copyTrees({&assets.load<engine::Template>("templates/fighter.json").root()}).front());
  prototype->setName("Untuned");
  prototype->getComponent<game::Character>()->physicsSettings = nullptr;
  engine::LogCapture log;
  game::Character& fighter = *world.instantiate(*prototype, {0, 0, 0}, 0).getComponent<game::Character>();

  run(0.5);
  fighter.Knockout();
  run(0.5);
  fighter.Revive();
  run(2);
  EXPECT_TRUE(log.contains("Untuned")) << "the report names the object";
  EXPECT_TRUE(log.contains("physicsSettings"));
}

}  // namespace
