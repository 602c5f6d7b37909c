// The fight camera: over whole headless Boss 16 matches every fighter stays in
// view wherever the backdrop reaches, and the view never shows past it; on an
// ordinary level the fighters walking in leave the view at the arena's
// framing; a knockout's shake stays inside the backdrop too; a replay can take
// the camera and hand it back.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/match_simulation.h"
#include "engine/assets/asset_database.h"
#include "engine/draw/camera.h"
#include "engine/draw/sprite.h"
#include "engine/register_types.h"
#include "game/core/camera_direction.h"
#include "game/core/fight_camera.h"
#include "game/fighter/character.h"
#include "game/fighter/hit_rules.h"
#include "game/register_types.h"
#include "tests/game/level_scene.h"

namespace {

engine::Bounds viewOf(const engine::Camera& camera) {
  const engine::Vec2 centre = camera.transform().position().xy();
  const engine::Vec2 half = camera.viewSize() / 2;
  return {centre - half, centre + half};
}

// How far `inner` reaches past `outer` on its worst side; 0 or less inside.
float reachPast(const engine::Bounds& inner, const engine::Bounds& outer) {
  return std::max({outer.min.x - inner.min.x, inner.max.x - outer.max.x, outer.min.y - inner.min.y,
                   inner.max.y - outer.max.y});
}

engine::Bounds clipped(engine::Bounds part, const engine::Bounds& to) {
  part.min = {std::clamp(part.min.x, to.min.x, to.max.x), std::clamp(part.min.y, to.min.y, to.max.y)};
  part.max = {std::clamp(part.max.x, to.min.x, to.max.x), std::clamp(part.max.y, to.min.y, to.max.y)};
  return part;
}

constexpr float Tolerance = 0.01f;  // world units

// Each frame: how far a fighter's drawn part inside the backdrop reaches out of
// the view, and how far the view reaches past the backdrop.
struct ViewWatch {
  int frames = 0, framesWithSomeoneOut = 0, framesPastBackdrop = 0;

  void operator()(engine::World& world) {
    const game::FightCamera* fight = world.findObjectOfType<game::FightCamera>();
    const engine::Camera* camera = world.findObjectOfType<engine::Camera>();
    const std::vector<game::Character*> fighters = world.findObjectsOfType<game::Character>();
    if (!fight || !camera || !fight->backdrop || fighters.empty()) return;
    const engine::Bounds backdrop = fight->backdrop->worldBounds();
    const engine::Bounds view = viewOf(*camera);
    float out = 0;
    for (game::Character* fighter : fighters) {
      for (const engine::Sprite* part : fighter->gameObject().getComponentsInChildren<engine::Sprite>()) {
        if (part->picture && part->isActiveAndEnabled()) out = std::max(out, reachPast(clipped(part->worldBounds(), backdrop), view));
      }
    }
    ++frames;
    if (out > Tolerance) ++framesWithSomeoneOut;
    if (reachPast(view, backdrop) > Tolerance) ++framesPastBackdrop;
  }
};

class FightCameraMatch : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
  }

  game::MatchSetup setup(const std::string& level, std::uint32_t seed) {
    game::MatchSetup made;
    EXPECT_TRUE(game::LevelChoice::parse(level, made.level)) << level;
    made.seed = seed;
    made.fightCamera = true;
    return made;
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
};

// The boss shoves the player to the floor's end and past it within seconds.
TEST_F(FightCameraMatch, KeepsEveryFighterInViewOverBoss16Matches) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    ViewWatch watch;
    game::MatchSetup match = setup("boss:16", seed);
    match.afterFrame = [&watch](engine::World& world) { watch(world); };
    const game::MatchResult result = game::SimulateMatch(assets, match);
    ASSERT_TRUE(result.winner.has_value()) << "seed " << seed;
    EXPECT_GT(watch.frames, 1000) << "seed " << seed;
    EXPECT_EQ(watch.framesWithSomeoneOut, 0) << "seed " << seed << ": frames with a fighter out of view";
    EXPECT_EQ(watch.framesPastBackdrop, 0) << "seed " << seed << ": frames showing past the backdrop";
  }
}

TEST_F(FightCameraMatch, HoldsTheArenasFramingWhileTheFightersWalkIn) {
  constexpr double WalkIn = 1.5;  // game seconds: they close in, neither near an edge, until the first blow
  game::MatchSetup match = setup("classic:1", 7);
  int frames = 0, framesOff = 0;
  float closedIn = 0;
  double start = -1;
  float firstGap = -1;
  bool knockedOut = false;
  match.afterFrame = [&](engine::World& world) {
    const game::FightCamera* fight = world.findObjectOfType<game::FightCamera>();
    const engine::Camera* camera = world.findObjectOfType<engine::Camera>();
    const std::vector<game::Character*> fighters = world.findObjectsOfType<game::Character>();
    if (!fight || !camera || fighters.size() != 2) return;
    if (start < 0) start = world.time().unscaledTime();
    knockedOut = knockedOut || fighters[0]->IsKnockedOut || fighters[1]->IsKnockedOut;
    if (knockedOut || world.time().unscaledTime() - start > WalkIn) return;
    const float gap = std::abs(fighters[0]->transform().position().x - fighters[1]->transform().position().x);
    if (firstGap < 0) firstGap = gap;
    closedIn = std::max(closedIn, firstGap - gap);
    ++frames;
    const game::CameraFraming authored = fight->authoredFraming();
    if (camera->transform().position().xy() != authored.centre || camera->orthographicSize != authored.orthographicSize) {
      ++framesOff;
    }
  };
  game::SimulateMatch(assets, match);
  ASSERT_GT(frames, 50);
  EXPECT_GT(closedIn, 1) << "the fighters never moved: nothing was shown";
  EXPECT_EQ(framesOff, 0) << "frames away from the arena's framing";
}

class FightCameraScene : public testing_support::LevelScene {
protected:
  game::Character* rightFighter() {
    for (game::Character* fighter : fighters()) {
      if (fighter->Side == game::Side::Right) return fighter;
    }
    return nullptr;
  }
  // As a striker does: the knockout, then the blow.
  void knockOut(game::Character& victim) {
    victim.Knockout();
    game::ThrowHead(victim, {0, 1000}, game::HeadBlow::Kick);
  }
};

// A blow far harder than any the game deals, with a shake far larger than
// authored: the view trembles, but only as far as the backdrop reaches.
TEST_F(FightCameraScene, AShakeStaysInsideTheBackdrop) {
  load(level("levels/classic/level-01.json"));
  run(0.5);
  game::FightCamera* fight = world->findObjectOfType<game::FightCamera>();
  const engine::Camera* camera = world->findObjectOfType<engine::Camera>();
  ASSERT_TRUE(fight && camera && fight->backdrop);
  game::FightCameraSettings violent = *fight->settings;
  violent.shakeSize = 3;
  violent.shakeSeconds = 0.5f;
  violent.knockoutZoom = 1;
  fight->settings = &violent;
  game::Character* victim = rightFighter();
  ASSERT_NE(victim, nullptr);
  knockOut(*victim);

  const engine::Bounds backdrop = fight->backdrop->worldBounds();
  const engine::Vec2 authored = fight->authoredFraming().centre;
  float moved = 0, worst = 0;
  for (int frame = 0; frame < 30; ++frame) {
    world->frame(Frame);
    moved = std::max(moved, engine::Vec2::distance(camera->transform().position().xy(), authored));
    worst = std::max(worst, reachPast(viewOf(*camera), backdrop));
  }
  EXPECT_GT(moved, 0.5f) << "no shake";
  EXPECT_LE(worst, Tolerance) << "the view showed past the backdrop";
}

// What a replay asks of the camera: a shot of its own, a view held still
// through a knockout's shake, and the fight handed back.
TEST_F(FightCameraScene, FramesAShotHoldsStillAndHandsBack) {
  load(level("levels/classic/level-01.json"));
  run(0.5);
  const engine::Camera* camera = world->findObjectOfType<engine::Camera>();
  game::Character* victim = rightFighter();
  ASSERT_TRUE(camera && victim);
  auto at = [camera] { return game::CameraFraming{camera->transform().position().xy(), camera->orthographicSize}; };
  game::CameraDirection& direction = game::CameraDirection::of(*world);

  direction.frame({2, 0.5f}, 4);
  run(2);
  EXPECT_NEAR(at().centre.x, 2, 1e-2);
  EXPECT_NEAR(at().centre.y, 0.5f, 1e-2);
  EXPECT_NEAR(at().orthographicSize, 4, 1e-2);

  direction.hold();
  const game::CameraFraming held = at();
  knockOut(*victim);
  run(0.5);
  EXPECT_EQ(at(), held) << "a held view moved";

  direction.follow();
  run(0.5);
  EXPECT_GT(engine::Vec2::distance(at().centre, held.centre), 0.5f) << "the fight was not handed back";
}

}  // namespace
