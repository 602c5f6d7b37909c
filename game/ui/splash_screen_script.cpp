/*
 * Waits out the splash, then loads the menu, noting the first visit on the way. The flag is
 * written before the event is reported, so later runs skip the report even if no analytics object
 * was there to take it.
 */
#include "game/ui/splash_screen_script.h"

#include "engine/core/world.h"
#include "engine/platform/app_storage.h"
#include "game/ads/event_analytics.h"

namespace game {

void SplashScreenScript::start() { startRoutine(showThenLeave()); }

engine::Routine SplashScreenScript::showThenLeave() {
  engine::Preferences& preferences = engine::AppStorage::of(world()).preferences();
  if (preferences.getInt(FirstVisitKey) != 1) {
    preferences.setInt(FirstVisitKey, 1);
    if (EventAnalytics* analytics = EventAnalytics::inst(world())) analytics->ReportEvent("First_Time_Event", "Splash_Screen");
  }
  co_await engine::WaitSeconds{ShowSeconds};
  world().loadScene(NextScene);
}

}  // namespace game
