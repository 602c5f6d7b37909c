// Eyes look at the opponent, and at a new one once theirs is gone.

#include <cmath>

#include "game/fighter/eye.h"
#include "tests/game/fight_scene.h"

namespace {

class Eyes : public testing_support::FightScene {
protected:
  // A fighter wearing the first eyes of the catalogue on its head.
  game::Character& withEyes(float x, float scale) {
    game::Character& c = spawn(x, scale);
    const auto& eyes = assets.load<engine::Template>("templates/eyes/eyes1.json").root();
    engine::GameObject& worn = world.instantiate(eyes, &c.Limbs->head->gameObject());
    worn.transform().setLocalPosition({0, 0, 0});
    return c;
  }

  static std::vector<game::Eye*> eyesOf(game::Character& c) {
    return c.gameObject().getComponentsInChildren<game::Eye>();
  }

  // Where the iris sits from its eye, as a direction (zero when centred).
  static engine::Vec2 gaze(const game::Eye& eye) {
    const engine::Vec2 d = eye.iris->position().xy() - eye.transform().position().xy();
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length < 1e-5f ? engine::Vec2{0, 0} : engine::Vec2{d.x / length, d.y / length};
  }
};

TEST_F(Eyes, EachFightersEyesLookAtTheOther) {
  game::Character& left = withEyes(-2, 1);
  game::Character& right = withEyes(2, -1);
  world.runFrames(3, Step);
  for (game::Eye* eye : eyesOf(left)) {
    EXPECT_GT(gaze(*eye).x, 0.9f);
    const engine::Vec3 d = eye->iris->position() - eye->transform().position();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), eye->irisDistance, 1e-4);
  }
  for (game::Eye* eye : eyesOf(right)) EXPECT_LT(gaze(*eye).x, -0.9f);
}

TEST_F(Eyes, ALoneFightersIrisesStayPut) {
  game::Character& alone = withEyes(0, 1);
  std::vector<engine::Vec3> before;
  for (game::Eye* eye : eyesOf(alone)) before.push_back(eye->iris->localPosition());
  world.runFrames(5, Step);
  std::vector<engine::Vec3> after;
  for (game::Eye* eye : eyesOf(alone)) after.push_back(eye->iris->localPosition());
  EXPECT_EQ(after, before);
}

TEST_F(Eyes, OnceTheOpponentIsGoneTheEyesFindTheNextOne) {
  game::Character& left = withEyes(-2, 1);
  game::Character& first = spawn(2, -1);
  world.runFrames(2, Step);
  world.destroy(first.gameObject());
  world.frame(Step);
  spawn(-4, 1);  // now behind the left fighter
  world.runFrames(3, Step);
  for (game::Eye* eye : eyesOf(left)) EXPECT_LT(gaze(*eye).x, -0.7f);
}

}  // namespace
