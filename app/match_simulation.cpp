#include "app/match_simulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/throwaway_folder.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/control/controller_manager.h"
#include "game/core/fight_camera.h"
#include "game/types/game_random.h"
#include "game/core/headless_world.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"
#include "game/fighter/character.h"

namespace game {

namespace {

constexpr const char* Scene = "Fight";
constexpr const char* ControllerTemplate = "templates/control/enemy-controller.json";
constexpr double LoadLimit = 10;  // game seconds for the level to appear behind its fade

std::string seconds(double s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

std::string describe(engine::Vec2 v) {
  std::ostringstream out;
  out << '(' << v.x << ", " << v.y << ')';
  return out.str();
}

bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Farther than FarDistance from the origin. Inside the square of half-side
// 0.7 × FarDistance every point is nearer (0.7 < 1/√2), so most frames take
// no square root; outside it the answer is hypot's, as it always was.
bool far(engine::Vec2 p) {
  constexpr float Near = 0.7f * MatchSetup::FarDistance;
  if (std::abs(p.x) <= Near && std::abs(p.y) <= Near) return false;
  return std::hypot(p.x, p.y) > MatchSetup::FarDistance;
}

// The left fighter fights as the computer does, at the asked difficulty,
// and on a team of its own so the controller sees the right side as opponents.
void steerLeftFighter(engine::World& world, engine::AssetDatabase& assets, float difficulty) {
  Character* left = nullptr;
  std::vector<Character*> right;
  for (Character* fighter : world.findObjectsOfType<Character>()) {
    if (fighter->Side == Side::Left && !left) left = fighter;
    if (fighter->Side == Side::Right) right.push_back(fighter);
  }
  if (!left) return;
  for (Character* other : right) {
    if (other->Team == left->Team) left->Team = other->Team + "-rival";
  }
  left->Difficulty = difficulty;
  engine::GameObject& made = world.instantiate(assets.load<engine::Template>(ControllerTemplate).root());
  made.setName("SimulatedPlayerController");
  if (auto* controller = made.getComponent<EnemyCharacterController>()) controller->AddCharacterToController(*left);
}

// When the computer plays the left side, the human controls would stop its
// fighter every frame nobody touches the screen.
void switchOffHumanControls(engine::World& world) {
  for (ControllerManager* manager : world.findObjectsOfType<ControllerManager>(true)) manager->setEnabled(false);
  for (CustomCharacterController* controller : world.findObjectsOfType<CustomCharacterController>(true)) {
    if (!dynamic_cast<EnemyCharacterController*>(controller)) controller->setEnabled(false);
  }
}

// Nothing is drawn: the camera that follows the fight only reads placements
// and moves itself, so it would spend a frame's time for no one.
void switchOffCamera(engine::World& world) {
  for (FightCamera* camera : world.findObjectsOfType<FightCamera>(true)) camera->setEnabled(false);
}

// What the watch of one match keeps between frames.
struct Watch {
  static constexpr long RefreshFrames = 25;  // looking every body up each frame costs more than the match

  // A body and the handle that tells whether it is still there: a Ref would
  // check its type anew at every read, for every body, every frame.
  struct Body {
    engine::RefBase handle;
    const engine::Rigidbody* body = nullptr;

    explicit Body(engine::Rigidbody* b) : body(b) { handle.setObject(b); }
    const engine::Rigidbody* get() const { return handle ? body : nullptr; }
  };

  struct Fighter {
    engine::Ref<Character> character;
    std::vector<Body> bodies;
  };

  bool loaded = false;
  double start = 0;  // unscaled time of the level's arrival
  long frames = 0;   // since then: counted, so lengths carry no summed rounding
  long refreshedAt = -RefreshFrames;
  std::vector<Body> bodies;
  std::vector<Fighter> fighters;
  std::unordered_map<const Character*, double> downSince;

  void refresh(engine::World& world) {
    refreshedAt = frames;
    bodies.clear();
    for (engine::Rigidbody* body : world.findObjectsOfType<engine::Rigidbody>()) bodies.emplace_back(body);
    fighters.clear();
    for (Character* fighter : world.findObjectsOfType<Character>()) {
      Fighter& f = fighters.emplace_back();
      f.character = fighter;
      for (engine::Rigidbody* body : fighter->gameObject().getComponentsInChildren<engine::Rigidbody>()) {
        f.bodies.emplace_back(body);
      }
    }
  }
};

std::optional<MatchFaultReport> scan(engine::World& world, Watch& watch, double now) {
  if (watch.frames - watch.refreshedAt >= Watch::RefreshFrames) watch.refresh(world);
  const double at = now - watch.start;
  for (const Watch::Body& kept : watch.bodies) {
    const engine::Rigidbody* body = kept.get();
    if (!body) continue;
    const engine::Vec2 p = body->position(), v = body->velocity();
    if (!finite(p) || !finite(v)) {
      return MatchFaultReport{MatchFault::NotANumber, at,
                              body->gameObject().name() + " at " + describe(p) + " moving " + describe(v)};
    }
  }
  // Only the fighters' bodies: a helmet's broken parts fall off the floor for good, as they should.
  std::unordered_map<const Character*, double> down;
  for (const Watch::Fighter& f : watch.fighters) {
    const Character* fighter = f.character.get();
    if (!fighter) continue;
    for (const Watch::Body& kept : f.bodies) {
      const engine::Rigidbody* body = kept.get();
      if (!body) continue;
      const engine::Vec2 p = body->position();
      if (far(p)) {
        return MatchFaultReport{MatchFault::FlungFar, at,
                                fighter->gameObject().name() + "/" + body->gameObject().name() + " at " + describe(p)};
      }
    }
    if (!fighter->IsKnockedOut && !fighter->IsBeingRevived) continue;
    auto known = watch.downSince.find(fighter);
    const double since = known == watch.downSince.end() ? now : known->second;
    if (now - since > MatchSetup::ReviveLimit) {
      return MatchFaultReport{MatchFault::NeverRevived, at,
                              fighter->gameObject().name() + " (" + std::string(engine::enumName(fighter->Side)) +
                                  ") down since " + seconds(since - watch.start)};
    }
    down.emplace(fighter, since);
  }
  watch.downSince = std::move(down);
  return std::nullopt;
}

}  // namespace

std::string_view MatchFaultName(MatchFault fault) {
  switch (fault) {
    case MatchFault::NotANumber: return "NaN";
    case MatchFault::FlungFar: return "flung far";
    case MatchFault::NeverRevived: return "never revived";
    case MatchFault::NoEnd: return "no end";
    case MatchFault::NoStart: return "no start";
  }
  return "?";
}

std::string LevelName(const LevelChoice& level) {
  return std::string(level.mode == GameMode::Classic   ? "classic"
                     : level.mode == GameMode::Midboss ? "midboss"
                                                       : "boss") +
         ':' + std::to_string(level.number);
}

double LevelStatistics::winShare() const { return matches ? double(leftWins) / matches : NAN; }

double LevelStatistics::rightWinShare() const { return matches ? double(ended - leftWins) / matches : NAN; }

double LevelStatistics::ringOutShare() const {
  int decided = 0;
  for (int n : knockouts) decided += n;
  return decided ? double(knockouts[static_cast<size_t>(KnockoutCause::RingOut)]) / decided : NAN;
}

double Percentile(std::span<const double> sorted, double p) {
  if (sorted.empty()) return NAN;
  const double at = std::clamp(p, 0.0, 1.0) * double(sorted.size() - 1);
  const size_t low = static_cast<size_t>(std::floor(at));
  const size_t high = std::min(low + 1, sorted.size() - 1);
  return sorted[low] + (sorted[high] - sorted[low]) * (at - double(low));
}

LevelStatistics Summarise(const LevelChoice& level, std::span<const MatchResult> results) {
  LevelStatistics s;
  s.level = level;
  s.name = LevelName(level);
  std::vector<double> lengths;
  int rounds = 0;
  for (const MatchResult& r : results) {
    ++s.matches;
    rounds += r.rounds;
    for (size_t c = 0; c < KnockoutCauseCount; ++c) s.knockouts[c] += r.knockouts[c];
    if (r.winner) {
      ++s.ended;
      lengths.push_back(r.gameSeconds);
      if (*r.winner == Side::Left) ++s.leftWins;
    }
    if (!r.faults.empty()) ++s.faultyMatches;
    for (const MatchFaultReport& f : r.faults) ++s.faults[std::string(MatchFaultName(f.fault))];
  }
  std::sort(lengths.begin(), lengths.end());
  s.p10 = Percentile(lengths, 0.1);
  s.median = Percentile(lengths, 0.5);
  s.p90 = Percentile(lengths, 0.9);
  s.rounds = s.matches ? double(rounds) / s.matches : 0;
  return s;
}

MatchResult SimulateMatch(engine::AssetDatabase& assets, const MatchSetup& setup) {
  MatchResult result;
  result.level = LevelName(setup.level);
  result.seed = setup.seed;
  auto fault = [&result](MatchFault kind, double at, std::string detail) {
    result.faults.push_back({kind, at, std::move(detail)});
  };

  // A data folder of the match's own, so the player's saves are never read or written;
  // thrown away after the match, so no write of it waits for the disk.
  engine::ThrowawayFolder data("ragduel-sim-");
  Watch watch;
  {
    HeadlessWorld headless(assets, data.path(), engine::Durability::Unsynced);
    engine::World& w = headless.world();
    GameRandom::of(w).seed(setup.seed);

    // Subscribed before the scene's match controller, so a knockout is seen
    // before the controller marks its round decided.
    Character::OnKnockedOut(w).subscribe(&watch, [&w, &result](Character& fighter) {
      const MatchController* match = MatchController::instance(w);
      if (match && !match->waitingForNextRound && !match->matchHasEnded) {
        ++result.knockouts[static_cast<size_t>(fighter.LastKnockoutCause)];
      }
      fighter.LastKnockoutCause = KnockoutCause::Other;  // a later knockout by name is no blow
    });
    MatchController::OnRoundEnded(w).subscribe(&watch, [&result] { ++result.rounds; });
    const bool computer = setup.playerStyle == PlayerStyle::Computer;
    LevelLoader::OnFinishedLoadingLevel(w).subscribe(&watch, [&](Level&) {
      watch.loaded = true;
      watch.start = w.time().unscaledTime();
      if (computer) steerLeftFighter(w, assets, setup.playerDifficulty);
    });
    ScriptedPlayer player(setup.playerStyle);

    w.loadScene(Scene);
    if (computer) switchOffHumanControls(w);
    if (!setup.fightCamera) switchOffCamera(w);
    std::string problem = w.sceneName() == Scene ? StartLevel(w, setup.level) : "no scene " + std::string(Scene);
    if (!problem.empty()) fault(MatchFault::NoStart, 0, problem);

    while (problem.empty()) {
      if (watch.loaded) player.play(w);
      w.frame(MatchSetup::FrameSeconds);
      if (setup.afterFrame) setup.afterFrame(w);
      const double now = w.time().unscaledTime();
      if (!watch.loaded) {
        if (now > LoadLimit) fault(MatchFault::NoStart, 0, "the level did not load");
        if (now > LoadLimit) break;
        continue;
      }
      result.gameSeconds = double(++watch.frames) * MatchSetup::FrameSeconds;
      if (auto found = scan(w, watch, now)) {
        result.faults.push_back(std::move(*found));
        break;
      }
      const MatchController* match = MatchController::instance(w);
      if (match && match->matchHasEnded) {
        result.winner = match->VictorySide();
        break;
      }
      if (result.gameSeconds >= setup.timeLimit) {
        fault(MatchFault::NoEnd, result.gameSeconds, "no winner after " + seconds(setup.timeLimit));
        break;
      }
    }
  }
  return result;
}

}  // namespace game
