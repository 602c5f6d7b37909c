#include "game/ads/event_analytics.h"

#include <ctime>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "game/ads/event_log.h"
#include "game/session/preference_keys.h"
#include "game/session/session_choices.h"

namespace game {

namespace {

std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
#if defined(_WIN32)
  // The two calls take their arguments in opposite order: result first here, time first below.
  gmtime_s(&parts, &now);
#else
  gmtime_r(&now, &parts);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

std::string EventAnalytics::playedLevel(engine::World& world) {
  return std::to_string(SessionChoices::of(world).level.levelNumber + 1);
}

std::string EventAnalytics::wonLevel(engine::World& world) {
  return std::to_string(SessionChoices::of(world).level.levelNumber);
}

void EventAnalytics::awake() {
  if (world().claimSingleton(*this)) world().dontDestroyOnLoad(gameObject());
}

void EventAnalytics::ReportEvent(const std::string& message) { record(message, {}); }

void EventAnalytics::ReportEvent(const std::string& eventName, const std::string& message) {
  record(eventName, {message});
}

void EventAnalytics::ReportEvent(const std::string& eventName, const std::string& message1,
                                 const std::string& message2) {
  record(eventName, {message1, message2});
}

void EventAnalytics::record(const std::string& name, std::vector<std::string> parameters) {
  engine::AppStorage* storage = engine::AppStorage::find(world());
  if (!storage || storage->preferences().getInt(PreferenceKeys::PolicyAccepted) != 1) return;
  try {
    appendEventLine(storage->dataDirectory() / LogFilename,
                    eventLineText({utcNow(), name, std::move(parameters)}), LogLimitBytes);
    failureLogged_ = false;
  } catch (const std::exception& e) {
    if (!failureLogged_) engine::log::error("EventAnalytics: events are not logged: ", e.what());
    failureLogged_ = true;
  }
}

}  // namespace game
