#pragma once
// The stored preferences the game reads in more than one place, by their
// stored names (saves and players' devices hold these names).

namespace game {

struct PreferenceKeys {
  static constexpr const char* Coins = "Coins";                          // the balance purchases spend
  static constexpr const char* FirstTimePlayGame = "FirstTimePlayGame";  // 1 once the first-play set-up ran
  static constexpr const char* EquipOnePerPress = "ischeckEquip";        // 1: the store equips one slot per press
  static constexpr const char* MainMenuSeen = "isMainMenuScreen";        // 1 once the main menu was shown
  static constexpr const char* PolicyAccepted = "PolicyPanel";           // 1 once the consent was accepted
  static constexpr const char* Vibration = "Vibration";                  // 1: a knockout shakes the device; on until switched
};

}  // namespace game
