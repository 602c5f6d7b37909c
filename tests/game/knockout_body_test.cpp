// The knocked-out body and its revive, watched through whole matches of the
// computer against itself: a second after each blow the body lies on the
// floor, it floats back pale and see-through, and it stands again in its own
// colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/match_simulation.h"
#include "engine/assets/asset_database.h"
#include "engine/draw/sprite.h"
#include "engine/draw/trail.h"
#include "engine/register_types.h"
#include "game/fighter/character.h"
#include "game/fighter/revive_ghost.h"
#include "game/register_types.h"

using game::Character;

namespace {

// What one knockout looked like, from the blow to standing again.
struct Knockout {
  engine::Ref<Character> fighter;
  game::KnockoutCause cause = game::KnockoutCause::Other;
  double at = 0;  // real seconds
  std::vector<std::pair<engine::Ref<engine::Sprite>, engine::Color>> ownColors;  // at the blow
  float headAboveFloor = NAN, hipsAboveFloor = NAN;  // a second after the blow, real time
  int floatingFrames = 0, ghostlyFloatingFrames = 0, wakeFloatingFrames = 0;
  bool revived = false;
  double revivedAt = 0;
  bool standsAgain = false, upright = false, ownColorsBack = false, wakesOut = false;
};

float lowestPicture(const Character& c) {
  float lowest = INFINITY;
  for (const engine::Sprite* s : c.gameObject().getComponentsInChildren<engine::Sprite>()) {
    lowest = std::min(lowest, s->worldBounds().min.y);
  }
  return lowest;
}

bool allWakes(const Character& c, bool on) {
  const auto wakes = c.gameObject().getComponentsInChildren<engine::Trail>(true);
  return !wakes.empty() && std::all_of(wakes.begin(), wakes.end(), [on](const engine::Trail* t) { return t->enabled() == on; });
}

// Watches every knockout of a match: the body a second later, the float back,
// and the fighter half a second after it has stood up.
class KnockoutWatch {
public:
  void afterFrame(engine::World& w) {
    const double now = w.time().unscaledTime();
    if (!subscribed_) {
      subscribed_ = true;
      Character::OnKnockedOut(w).subscribe(this, [this, &w](Character& c) { begin(w, c); });
    }
    // The floor: where the standing fighters' feet are before anything happens.
    if (std::isnan(floor_) && now > 1.5) {
      for (Character* c : w.findObjectsOfType<Character>()) floor_ = std::min(std::isnan(floor_) ? INFINITY : floor_, lowestPicture(*c));
    }
    for (Knockout& k : knockouts) follow(k, now);
  }

  std::vector<Knockout> knockouts;

private:
  void begin(engine::World& w, Character& c) {
    if (c.IsKnockedOut || c.IsBeingRevived) return;  // refused
    Knockout& k = knockouts.emplace_back();
    k.fighter = &c;
    k.cause = c.LastKnockoutCause;
    k.at = w.time().unscaledTime();
    for (engine::Sprite* s : c.gameObject().getComponentsInChildren<engine::Sprite>(true)) k.ownColors.emplace_back(s, s->color);
  }

  void follow(Knockout& k, double now) {
    Character* c = k.fighter.get();
    if (!c || k.standsAgain || std::isnan(floor_)) return;
    if (std::isnan(k.headAboveFloor) && now - k.at >= 1) {
      k.headAboveFloor = c->Limbs->head->transform().position().y - floor_;
      k.hipsAboveFloor = c->Rigidbody->position().y - floor_;
    }
    if (c->IsBeingRevived) {
      ++k.floatingFrames;
      const game::ReviveGhost& ghost = *c->getComponent<game::ReviveGhost>();
      const bool ghostly = std::all_of(k.ownColors.begin(), k.ownColors.end(), [&](const auto& own) {
        return !own.first || own.first->color == ghost.Ghostly(own.second);
      });
      if (ghostly) ++k.ghostlyFloatingFrames;
      if (allWakes(*c, true)) ++k.wakeFloatingFrames;
    } else if (k.floatingFrames > 0 && !c->IsKnockedOut) {
      if (!k.revived) {
        k.revived = true;
        k.revivedAt = now;
        k.ownColorsBack = std::all_of(k.ownColors.begin(), k.ownColors.end(),
                                      [](const auto& own) { return !own.first || own.first->color == own.second; });
        k.wakesOut = allWakes(*c, false);
      }
      if (now - k.revivedAt >= 0.5) {
        k.standsAgain = true;
        // Fighting again by then, so the torso may lean into a move; the hips stand straight.
        k.upright = c->Rigidbody->freezeRotation() && std::abs(engine::normalizeAngle(c->Rigidbody->rotation())) < 1 &&
                    c->Limbs->head->transform().position().y > c->Rigidbody->position().y + 1;
      }
    }
  }

  bool subscribed_ = false;
  float floor_ = NAN;
};

class KnockoutBody : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
  }

  // Every knockout of whole matches on the first level, seeds 1 to 3.
  std::vector<Knockout> watchMatches() {
    std::vector<Knockout> all;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      KnockoutWatch watch;
      game::MatchSetup setup;
      EXPECT_TRUE(game::LevelChoice::parse("classic:1", setup.level));
      setup.seed = seed;
      setup.afterFrame = [&watch](engine::World& w) { watch.afterFrame(w); };
      const game::MatchResult result = game::SimulateMatch(assets, setup);
      EXPECT_TRUE(result.faults.empty()) << "seed " << seed;
      EXPECT_TRUE(result.winner.has_value()) << "seed " << seed;
      all.insert(all.end(), watch.knockouts.begin(), watch.knockouts.end());
    }
    return all;
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
};

TEST_F(KnockoutBody, LiesOnTheFloorASecondAfterTheBlowAndFloatsBackAsAGhostToStandInItsOwnColours) {
  const std::vector<Knockout> knockouts = watchMatches();
  int blows = 0, headOnTheFloor = 0, revived = 0;
  for (size_t i = 0; i < knockouts.size(); ++i) {
    const Knockout& k = knockouts[i];
    SCOPED_TRACE("knockout " + std::to_string(i) + " by " + std::string(game::KnockoutCauseName(k.cause)));
    // A ring-out leaves the floor before the body can lie on it.
    if (k.cause != game::KnockoutCause::RingOut && !std::isnan(k.headAboveFloor)) {
      ++blows;
      // A standing head is near 3 above the floor, one folded over the hips near 2.5.
      EXPECT_LT(k.headAboveFloor, 2) << "still on its feet a second after the blow";
      if (k.headAboveFloor < 0.9f || k.headAboveFloor < k.hipsAboveFloor) ++headOnTheFloor;
    }
    if (!k.standsAgain) continue;  // still down when the match ended
    ++revived;
    EXPECT_GT(k.floatingFrames, 0);
    EXPECT_EQ(k.ghostlyFloatingFrames, k.floatingFrames) << "pale and see-through all the way back";
    EXPECT_EQ(k.wakeFloatingFrames, k.floatingFrames) << "its wake drawn all the way back";
    EXPECT_TRUE(k.ownColorsBack) << "its own colours the frame it stands";
    EXPECT_TRUE(k.wakesOut);
    EXPECT_TRUE(k.upright) << "standing half a second after the revive";
  }
  ASSERT_GE(blows, 10);
  ASSERT_GE(revived, 10);
  // Some fall against the opponent and rest half sitting; a body that only
  // folds (drives off, nothing else) puts half of them down.
  EXPECT_GE(headOnTheFloor, blows * 2 / 3) << headOnTheFloor << " of " << blows << " heads on the floor a second after the blow";
}

}  // namespace
