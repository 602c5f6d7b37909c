#pragma once
// The one reporting point for usage events. It lives through scene changes; a
// second one removes itself. While the player has accepted the privacy
// policy, each report is appended to "events.log" in the data folder; before
// that nothing is written. A failed write is logged once and never reaches
// the game.

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class EventAnalytics : public engine::Component {
public:
  static constexpr const char* LogFilename = "events.log";
  static constexpr std::uintmax_t LogLimitBytes = 1024 * 1024;

  // The world's reporter; null when the scene has none.
  static EventAnalytics* inst(engine::World& world) { return world.singleton<EventAnalytics>().get(); }

  // The level being played as "Level_Start" and "Level_Lose" carry it, counted from 1.
  static std::string playedLevel(engine::World& world);
  // The level won as "Level_Wins" carries it: its index in its list, from 0.
  static std::string wonLevel(engine::World& world);

  int answerTries = 0;
  std::chrono::system_clock::time_point lvlStartTime = std::chrono::system_clock::now();
  bool newLvlStarted = true;

  void ReportEvent(const std::string& message);
  void ReportEvent(const std::string& eventName, const std::string& message);
  void ReportEvent(const std::string& eventName, const std::string& message1, const std::string& message2);
  void ResumeSession() {}
  std::chrono::system_clock::duration lvlTimeSpan() const { return std::chrono::system_clock::now() - lvlStartTime; }

protected:
  void awake() override;

private:
  void record(const std::string& name, std::vector<std::string> parameters);

  bool failureLogged_ = false;
};

}  // namespace game
