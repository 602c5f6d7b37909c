// The vibration switch on the settings screen, beside music and sound: on
// until switched, stored at once, and shown as stored by the next run.

#include "engine/ui/toggle.h"
#include "game/session/preference_keys.h"
#include "tests/game/game_start.h"

namespace {

class VibrationSwitch : public testing_support::GameStart {
protected:
  static constexpr const char* Switch = "Menus/Settings/Box/Vibration/Switch";

  void toTheSettings(bool firstRun) {
    start();
    if (firstRun) press("FirstScreen/ConsentPanel/Box/Accept");
    run(2.5);
    ASSERT_EQ(world->sceneName(), "Menu2");
    press("Menus/MainMenu/SettingsButton");
    run(1.5);
    ASSERT_TRUE(shows(Switch));
  }
  bool switchIsOn() const { return part(Switch)->getComponent<engine::Toggle>()->isOn; }
};

TEST_F(VibrationSwitch, IsStoredWhenSwitchedAndReadByTheNextRun) {
  toTheSettings(true);
  EXPECT_TRUE(switchIsOn()) << "never switched, it is on";
  EXPECT_TRUE(shows(std::string(Switch) + "/On"));
  EXPECT_FALSE(shows(std::string(Switch) + "/Off"));

  press(Switch);
  EXPECT_EQ(preference(game::PreferenceKeys::Vibration), 0);
  EXPECT_TRUE(shows(std::string(Switch) + "/Off"));

  toTheSettings(false);
  EXPECT_FALSE(switchIsOn()) << "the next run starts where the player left it";
  EXPECT_TRUE(shows(std::string(Switch) + "/Off"));
  EXPECT_EQ(preference(game::PreferenceKeys::Vibration), 0) << "showing the switch does not store anew";

  press(Switch);
  EXPECT_EQ(preference(game::PreferenceKeys::Vibration), 1);
  EXPECT_TRUE(shows(std::string(Switch) + "/On"));
}

}  // namespace
