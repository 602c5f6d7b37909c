#pragma once
// The splash: shown for a second of game time, then the menus. It begins when
// its object first becomes active, so behind the consent panel it waits for
// the player to accept.

#include "engine/core/component.h"

namespace game {

class SplashScreenScript : public engine::Component {
public:
  static constexpr const char* FirstVisitKey = "isSplashScreen";  // 1 from the first splash on
  static constexpr double ShowSeconds = 1;                        // scaled time
  static constexpr const char* NextScene = "Menu2";

protected:
  void start() override;

private:
  engine::Routine showThenLeave();
};

}  // namespace game
