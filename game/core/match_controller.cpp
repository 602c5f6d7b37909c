#include "game/core/match_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/log.h"
#include "game/items/game_managers2.h"

namespace game {

void MatchController::awake() {
  world().singleton<MatchController>() = this;
  timeController = world().findObjectOfType<TimeController>();
}

void MatchController::onEnable() {
  Character::OnKnockedOut(world()).subscribe(this, [this](Character& c) { OnCharacterKnockedOut(c); });
  // Revives outside a round may push the count below 0; that does no harm, as the next knockout
  // sets it afresh.
  Character::OnAnyRevived(world()).subscribe(this, [this](Character&) { --reviveCount; });
}

void MatchController::onDisable() {
  Character::OnKnockedOut(world()).unsubscribe(this);
  Character::OnAnyRevived(world()).unsubscribe(this);
}

void MatchController::StartMatch(Level& level) {
  currentLevel = &level;
  // Shared as well, because startMatchrevive takes the level back from here.
  world().service<Shared>().currentLevels = &level;
  stopAllRoutines();  // a pending revive of the last match
  knockedOutCharacter = nullptr;
  knockedOutSide_.reset();
  matchHasEnded = false;
  waitingForNextRound = false;
}

// Searches again on each call while none is found, but warns only once. Callers must handle null.
TimeController* MatchController::findTimeController() {
  if (!timeController) timeController = world().findObjectOfType<TimeController>();
  if (!timeController && !reportedNoTimeController_) {
    reportedNoTimeController_ = true;
    engine::log::warn("MatchController on \"", gameObject().name(),
                      "\": no TimeController in the scene; knockouts play at full speed");
  }
  return timeController.get();
}

void MatchController::OnCharacterKnockedOut(Character& character) {
  if (waitingForNextRound) return;  // the round is already decided
  OnRoundEnded(world()).raise();
  knockedOutCharacter = &character;
  knockedOutSide_ = character.Side;
  if (TimeController* time = findTimeController()) {
    // To the microsecond, as authored: a float's 0.06 is 0.0599999987, which
    // would end the hold a hair off the frame it was meant to end on.
    const double hold = std::round(double(hitStop) * 1e6) / 1e6;
    time->ChangeTimeScaleAfterHold(hold, KnockoutTimeScale, KnockoutChangeDuration, KnockoutResetAfter);
  }
  waitingForNextRound = true;
  reviveCount = static_cast<int>(world().findObjectsOfType<Character>().size());
  startRoutine(ReviveCharacters());
  OnRoundKnockout(world()).raise(character);
}

engine::Routine MatchController::ReviveCharacters() {
  // Refs: the player may leave for the menus meanwhile, and the arena goes with its fighters.
  std::vector<engine::Ref<Character>> fighters;
  for (Character* c : world().findObjectsOfType<Character>()) fighters.emplace_back(c);
  // Real time, so the slow motion does not lengthen the pause.
  co_await engine::WaitRealSeconds{ReviveDelay};
  for (const engine::Ref<Character>& fighter : fighters) {
    if (Character* c = fighter.get()) {
      c->Revive();
    } else {
      --reviveCount;  // gone: it will never report
    }
  }
}

void MatchController::update() {
  // The count also rests at 0 between rounds, so the flag is what shows that a round is waiting to
  // be scored.
  if (!matchHasEnded && waitingForNextRound && reviveCount == 0) NextRound();
}

void MatchController::NextRound() {
  // Cleared first, so update cannot score the same round twice.
  waitingForNextRound = false;
  if (knockedOutSide_ == Side::Right) {
    IncrementLeftScorePanel();
  } else if (knockedOutSide_ == Side::Left) {
    IncrementRightScorePanel();
  }
  // The scoring above may have set matchHasEnded, and then no further round is announced.
  if (!matchHasEnded) OnRoundStarted(world()).raise();
}

// Gives no point without a panel or on a level that leaves the player out.
void MatchController::IncrementLeftScorePanel() {
  if (!leftScorePanel || !scoresPlayer()) return;
  leftScorePanel->IncrementScore();
  if (leftScorePanel->IsFull()) OnLeftCharacterWon();
}

void MatchController::IncrementRightScorePanel() {
  if (!rightScorePanel || !scoresPlayer()) return;
  rightScorePanel->IncrementScore();
  if (rightScorePanel->IsFull()) OnRightCharacterWon();
}

// With a maximum of 5, a right score of 0 gives min(5, 3) = 3 stars, 3 gives 2 and 4 gives 1.
int MatchController::Stars(const ScorePanel& rightPanel) {
  return std::max(1, std::min(rightPanel.MaxScore() - rightPanel.Score, 3));
}

void MatchController::OnLeftCharacterWon() {
  victorySide_ = Side::Left;
  if (isVersus()) {
    OnMatchDecided(world()).raise(MatchOutcome::VersusOver);
  } else {
    int stars = 1;
    if (rightScorePanel) {
      stars = Stars(*rightScorePanel);
    } else {
      engine::log::error("MatchController on \"", gameObject().name(), "\": no right score panel to count stars by");
    }
    if (TimeController* time = findTimeController()) time->ResetTimeScale();
    OnMatchDecided(world()).raise(MatchOutcome::PlayerWon);
    OnPlayerWon(world()).raise(LevelCompletionData(currentLevel.get(), stars));
  }
  OnAnyCharacterWon(world()).raise();
  matchHasEnded = true;
}

void MatchController::OnRightCharacterWon() {
  victorySide_ = Side::Right;
  OnMatchDecided(world()).raise(isVersus() ? MatchOutcome::VersusOver : MatchOutcome::PlayerLost);
  OnAnyCharacterWon(world()).raise();
  matchHasEnded = true;
}

// Clears the same state as StartMatch but keeps the shared level, and raises OnRoundStarted itself
// because NextRound does not run here. The flags are reset before that event, so listeners see a
// match in progress.
void MatchController::startMatchrevive() {
  currentLevel = currentLevels(world());
  stopAllRoutines();
  knockedOutCharacter = nullptr;
  knockedOutSide_.reset();
  matchHasEnded = false;
  waitingForNextRound = false;
  OnRoundStarted(world()).raise();
  if (singleplayerControl) singleplayerControl->setActive(true);
  if (losePanel) losePanel->setActive(false);
  // The defeat took the fight's screen away; the match goes on with its
  // points and pause button.
  if (GameManagers2* holder = GameManagers2::Instance(world()); holder && holder->matchPanel) {
    holder->matchPanel->setActive(true);
  }
  // The right panel by name, whichever panel was made last.
  if (rightScorePanel) rightScorePanel->decrementforRevive();
}

}  // namespace game
