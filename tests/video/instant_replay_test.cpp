// The knockout's instant replay over a whole round of the first level: what
// is drawn during it is the pose recorded at the time it shows, it goes back
// about a second before the blow in slow motion, and then the live fight is
// drawn again. Beside it the same round runs in a world that draws nothing
// (so replays nothing): the bodies and the point must come out the same,
// frame for frame, with or without a tap that ends the replay early.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/type_registry.h"
#include "engine/draw/camera.h"
#include "engine/draw/draw_replay.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/render_device.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/register_types.h"
#include "game/core/headless_world.h"
#include "game/core/instant_replay.h"
#include "game/core/level_start.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/fighter/character.h"
#include "game/fighter/limb.h"
#include "game/ui/knockout_moment.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace {

constexpr double Frame = 1.0 / 60;

bool samePlacement(const engine::Placement& a, const engine::Placement& b) {
  return a.m00 == b.m00 && a.m01 == b.m01 && a.m10 == b.m10 && a.m11 == b.m11 && a.tx == b.tx && a.ty == b.ty;
}

// Drawn on a fighter's head: notes where it was drawn each frame.
class PoseProbe : public engine::Drawable {
public:
  std::optional<engine::Placement> drawn;  // this frame's
  void draw(engine::Canvas&) override { drawn = drawnPlacement(); }
  bool drawnFromPose() const override { return true; }
};

// A world fighting the first level; with a screen, it draws (and so records and replays).
struct Duel {
  static constexpr int Width = 320, Height = 180;

  explicit Duel(engine::AssetDatabase& assets, bool drawn) : game(assets, folder.path()) {
    if (drawn) {
      device = std::make_unique<engine::RenderDevice>(engine::RenderDevice::Options{"replay", Width, Height, true});
      drawing = std::make_unique<engine::DrawSystem>(game.world(), *device);
    }
    game.world().loadScene("Fight");
    game::LevelChoice first;
    EXPECT_TRUE(game::LevelChoice::parse("classic:1", first));
    EXPECT_EQ(game::StartLevel(game.world(), first), "");
    // A touch means the same place in both: the screen's size as the drawing sets it.
    engine::Input::of(world()).setScreenSize(Width, Height);
    if (!drawing) world().findObjectOfType<engine::Camera>()->setPixelSize(Width, Height);
  }

  engine::World& world() { return game.world(); }
  void frame() {
    world().frame(Frame);
    if (device) device->present();
  }
  game::MatchController& match() { return *game::MatchController::instance(world()); }
  int points() {
    int sum = 0;
    for (game::ScorePanel* p : world().findObjectsOfType<game::ScorePanel>()) sum += p->Score;
    return sum;
  }
  std::vector<engine::Vec2> bodies() {
    std::vector<engine::Vec2> at;
    for (game::Character* c : world().findObjectsOfType<game::Character>()) {
      for (auto* body : c->gameObject().getComponentsInChildren<engine::Rigidbody>()) {
        at.push_back(body->transform().position().xy());
      }
    }
    return at;
  }

  testing_support::TempFolder folder{"ragduel-replay-"};
  game::HeadlessWorld game;
  std::unique_ptr<engine::RenderDevice> device;
  std::unique_ptr<engine::DrawSystem> drawing;  // declared last: gone before the world
};

class InstantReplay : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    engine::typeRegistry().component<PoseProbe>("PoseProbe");
    drawn_ = std::make_unique<Duel>(assets, true);
    plain_ = std::make_unique<Duel>(assets, false);
  }

  struct Round {
    int replayFrames = 0;
    int rasterisedInReplay = 0;  // pictures rasterised anew after its first frame, as the view closed in
    bool showingAfterTap = false;
    int captionFramesLive = 0;    // after the blow, before the replay
    int captionFramesInReplay = 0;
  };

  static bool captionShown(engine::World& world) {
    const auto* moment = world.findObjectOfType<game::KnockoutMoment>();
    return moment && moment->caption && moment->caption->activeInHierarchy();
  }

  // Runs both to the point of the first knockout's round, checking every
  // frame that the bodies and points agree; with `tapAfter`, a tap that many
  // real seconds into the replay, in both.
  Round playRound(std::optional<double> tapAfter) {
    Round round;
    const bool tapping = tapAfter.has_value();
    std::optional<int> tapFrame;
    Duel& drawn = *drawn_;
    Duel& plain = *plain_;
    PoseProbe* probe = nullptr;
    // Live placements of the probe by the world's time, frame by frame.
    std::vector<std::pair<double, engine::Placement>> live;
    std::optional<double> blow;
    std::optional<double> replayStart;
    double firstShown = 1e9, lastShown = -1e9;
    int replayFrames = 0;
    int rasterisedBefore = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
      if (!probe && !drawn.world().findObjectsOfType<game::Character>().empty()) {
        game::Character* fighter = drawn.world().findObjectsOfType<game::Character>().front();
        probe = &fighter->Limbs->head->gameObject().addComponent<PoseProbe>();
      }
      if (tapAfter && replayStart && drawn.world().time().unscaledTime() >= *replayStart + *tapAfter) {
        for (Duel* d : {&drawn, &plain}) engine::Input::of(d->world()).touchDown(7, {160, 90});
        tapAfter.reset();
        tapFrame = frame;
      } else if (tapFrame == frame - 1) {
        for (Duel* d : {&drawn, &plain}) engine::Input::of(d->world()).touchUp(7, {160, 90});
      }
      const int pointsBefore = plain.points();
      drawn.frame();
      plain.frame();
      EXPECT_EQ(drawn.bodies(), plain.bodies()) << "frame " << frame;
      EXPECT_EQ(drawn.points(), plain.points()) << "frame " << frame;
      const engine::DrawReplay& replay = *engine::DrawReplay::find(drawn.world());
      if (tapFrame && frame >= *tapFrame) round.showingAfterTap = round.showingAfterTap || replay.isShowing();
      if (plain.points() != pointsBefore) {
        EXPECT_GE(replayFrames, 1);
        // Back about a second before the blow, and unless cut short on to just after it.
        EXPECT_LT(firstShown, *blow - 0.9);
        if (!tapping) {
          EXPECT_GT(lastShown, *blow - 0.1);
        }
        round.replayFrames = replayFrames;
        return round;
      }
      if (!probe || !probe->drawn) continue;
      if (!blow && drawn.match().waitingForNextRound) blow = drawn.world().time().time();
      const int rasterised = drawn.device->stats().rasterised;
      if (captionShown(drawn.world())) ++(replay.isShowing() ? round.captionFramesInReplay : round.captionFramesLive);
      if (replay.isShowing()) {
        if (!replayStart) {
          replayStart = drawn.world().time().unscaledTime();
          rasterisedBefore = rasterised;  // its first frame shows the mark's pictures for the first time
        }
        ++replayFrames;
        round.rasterisedInReplay = rasterised - rasterisedBefore;
        firstShown = std::min(firstShown, replay.shownTime());
        lastShown = std::max(lastShown, replay.shownTime());
        // The pose of the last frame drawn at or before the time shown.
        auto recorded = std::upper_bound(live.begin(), live.end(), replay.shownTime(),
                                         [](double t, const auto& entry) { return t < entry.first; });
        EXPECT_NE(recorded, live.begin());
        if (recorded != live.begin()) {
          EXPECT_TRUE(samePlacement(*probe->drawn, std::prev(recorded)->second)) << "frame " << frame;
        }
      } else {
        EXPECT_TRUE(samePlacement(*probe->drawn, probe->transform().worldPlacement())) << "frame " << frame;
        if (!replayStart) live.emplace_back(drawn.world().time().time(), *probe->drawn);
      }
      probe->drawn.reset();
    }
    ADD_FAILURE() << "no point within 20 s";
    return round;
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  std::unique_ptr<Duel> drawn_;
  std::unique_ptr<Duel> plain_;
};

TEST_F(InstantReplay, ShowsTheRecordedPosesThenTheLiveFightAndMovesNoBody) {
  const Round round = playRound(std::nullopt);
  EXPECT_GT(round.replayFrames, 100);  // over two seconds at 60 frames a second
  EXPECT_EQ(round.rasterisedInReplay, 0);  // a closer view stretches the live textures: no hitch
  EXPECT_GT(round.captionFramesLive, 0);
  EXPECT_EQ(round.captionFramesInReplay, 0) << "the caption steps aside for the replay's own mark";
  const auto* replayer = drawn_->world().findObjectOfType<game::InstantReplay>();
  ASSERT_NE(replayer, nullptr);
  EXPECT_FALSE(replayer->isPlaying());
  EXPECT_FALSE(engine::DrawReplay::find(drawn_->world())->isShowing());
}

TEST_F(InstantReplay, ATapEndsItButTheRoundKeepsItsTime) {
  // The plain world, which has no replay, takes the same tap: its point comes on the same frame.
  const Round round = playRound(0.5);
  EXPECT_FALSE(round.showingAfterTap);
  EXPECT_GT(round.replayFrames, 20);
  EXPECT_LT(round.replayFrames, 40);
}

}  // namespace
