#pragma once
// Runs the match on the loaded level: a knockout ends the round, time slows,
// the fighters are revived after 3 s of real time, and once every one of them
// has reported back the point goes to the side opposite the knocked-out
// fighter. The first full panel ends the match; a campaign won by the left
// side is announced with its stars.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/level.h"
#include "game/core/score_panel.h"
#include "game/core/time_controller.h"
#include "game/fighter/character.h"
#include "game/types/game_types.h"

namespace game {

// How a match ended, for the screens that follow it.
enum class MatchOutcome { PlayerWon, PlayerLost, VersusOver };

class MatchController : public engine::Component {
public:
  // What every part of a world reads of its match.
  struct Shared {
    engine::Event<> OnRoundEnded;
    engine::Event<Character&> OnRoundKnockout;  // after OnRoundEnded, with the fighter whose knockout ended it
    engine::Event<> OnRoundStarted;
    engine::Event<> OnAnyCharacterWon;
    engine::Event<const LevelCompletionData&> OnPlayerWon;
    engine::Event<MatchOutcome> OnMatchDecided;  // first of a match's end: the menus change screen
    engine::Ref<Level> currentLevels;  // the level of the running match
  };
  static engine::Event<>& OnRoundEnded(engine::World& world) { return world.service<Shared>().OnRoundEnded; }
  static engine::Event<Character&>& OnRoundKnockout(engine::World& world) {
    return world.service<Shared>().OnRoundKnockout;
  }
  static engine::Event<>& OnRoundStarted(engine::World& world) { return world.service<Shared>().OnRoundStarted; }
  static engine::Event<>& OnAnyCharacterWon(engine::World& world) { return world.service<Shared>().OnAnyCharacterWon; }
  static engine::Event<const LevelCompletionData&>& OnPlayerWon(engine::World& world) {
    return world.service<Shared>().OnPlayerWon;
  }
  static engine::Event<MatchOutcome>& OnMatchDecided(engine::World& world) {
    return world.service<Shared>().OnMatchDecided;
  }
  static Level* currentLevels(engine::World& world) { return world.service<Shared>().currentLevels.get(); }
  // The controller created last in this world.
  static MatchController* instance(engine::World& world) { return world.singleton<MatchController>().get(); }

  static constexpr float KnockoutTimeScale = 0.25f;
  static constexpr float KnockoutChangeDuration = 0.2f;
  static constexpr float KnockoutResetAfter = 1;  // scaled seconds
  static constexpr double ReviveDelay = 3;        // real seconds

  // Real seconds the deciding blow holds time still before the slow motion;
  // the game clock makes them up within the slow motion's first moments.
  float hitStop = 0;

  engine::Ref<ScorePanel> leftScorePanel;
  engine::Ref<ScorePanel> rightScorePanel;
  engine::Ref<engine::GameObject> singleplayerControl;
  engine::Ref<engine::GameObject> losePanel;

  engine::Ref<Level> currentLevel;
  engine::Ref<TimeController> timeController;
  engine::Ref<Character> knockedOutCharacter;
  bool matchHasEnded = false;
  bool waitingForNextRound = false;
  int reviveCount = 0;  // fighters still to report their revive this round

  void fields(engine::FieldVisitor& v) override {
    v("leftScorePanel", leftScorePanel)("rightScorePanel", rightScorePanel)(
        "singleplayerControl", singleplayerControl)("losePanel", losePanel)("hitStop", hitStop);
  }

  game::Side VictorySide() const { return victorySide_; }

  // Begins a match on the loaded level.
  void StartMatch(Level& level);
  void OnCharacterKnockedOut(Character& character);
  // Credits the finished round and begins the next.
  void NextRound();
  void IncrementLeftScorePanel();
  void IncrementRightScorePanel();
  void OnLeftCharacterWon();
  void OnRightCharacterWon();
  // Resumes the match after a defeat, the right side one point short of winning.
  void startMatchrevive();

  // 1 to 3 stars by how far the right panel is from full.
  static int Stars(const ScorePanel& rightPanel);

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  engine::Routine ReviveCharacters();
  TimeController* findTimeController();
  bool scoresPlayer() const { return !currentLevel || !currentLevel->excludePlayer; }
  bool isVersus() const { return currentLevel && currentLevel->isVersusMatch; }

  game::Side victorySide_ = game::Side::Left;
  // Kept apart from the fighter, which may be gone by the time the round is scored.
  std::optional<game::Side> knockedOutSide_;
  bool reportedNoTimeController_ = false;
};

}  // namespace game
