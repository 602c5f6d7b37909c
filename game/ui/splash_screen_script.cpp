#include "game/ui/splash_screen_script.h"

#include "engine/core/world.h"
#include "engine/platform/app_storage.h"

namespace game {

void SplashScreenScript::start() { startRoutine(showThenLeave()); }

engine::Routine SplashScreenScript::showThenLeave() {
  engine::Preferences& preferences = engine::AppStorage::of(world()).preferences();
  if (preferences.getInt(FirstVisitKey) != 1) preferences.setInt(FirstVisitKey, 1);
  co_await engine::WaitSeconds{ShowSeconds};
  world().loadScene(NextScene);
}

}  // namespace game
