#include "game/ui/menu_controller.h"

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "game/ads/event_analytics.h"
#include "game/core/campaign_order.h"
#include "game/core/match_controller.h"
#include "game/session/preference_keys.h"
#include "game/items/game_managers2.h"
#include "game/ui/delayed_activator.h"
#include "game/ui/outside_links.h"

namespace game {

namespace {

const char* screenAfter(MatchOutcome outcome) {
  switch (outcome) {
    case MatchOutcome::PlayerWon: return "Victory";
    case MatchOutcome::PlayerLost: return "Lose";
    case MatchOutcome::VersusOver: return "EndVersusMatch";
  }
  return "Lose";
}

// Once a world has had menus, the end of each match brings its screen, even
// after the scene's controller has gone (a fresh one then says it knows none).
struct MatchScreens {
  explicit MatchScreens(engine::World& world) {
    MatchController::OnMatchDecided(world).subscribe(
        this, [&world](MatchOutcome outcome) { MenuController::Instance(world).Transition(screenAfter(outcome)); });
  }
};

}  // namespace

MenuController& MenuController::Instance(engine::World& world) {
  engine::Ref<MenuController>& slot = world.singleton<MenuController>();
  // A controller whose destruction has been requested can still be reached through the slot, so it
  // is tested for and treated as gone.
  if (MenuController* controller = slot.get(); controller && !controller->gameObject().isDestroyRequested()) {
    return *controller;
  }
  slot = nullptr;  // one on its way out is no longer asked
  engine::GameObject& object = world.createObject("MenuController");
  world.dontDestroyOnLoad(object);
  MenuController& standIn = object.addComponent<MenuController>();
  standIn.madeOnDemand_ = true;
  return standIn;
}

void MenuController::awake() {
  engine::Ref<MenuController>& slot = world().singleton<MenuController>();
  if (slot && slot.get() != this) {
    if (!slot->madeOnDemand_) {
      world().destroy(gameObject());
      return;
    }
    world().destroy(slot->gameObject());  // a stand-in knows no screens: the scene's own takes over
  }
  slot = this;
  world().service<MatchScreens>();
  firstPlay();
  for (MenuState* state : gameObject().getComponents<MenuState>()) {
    if (!menuStates.emplace(state->stateName, state).second) {
      engine::log::error("MenuController on \"", gameObject().name(), "\": a second menu state is named \"",
                         state->stateName, "\"; the first one keeps the name");
    }
  }
}

void MenuController::firstPlay() {
  engine::AppStorage* storage = engine::AppStorage::find(world());
  if (!storage) {
    engine::log::error("MenuController on \"", gameObject().name(),
                       "\": no stored preferences open; the first-play set-up is skipped");
    return;
  }
  engine::Preferences& prefs = storage->preferences();
  if (prefs.getInt(PreferenceKeys::FirstTimePlayGame) != 1) {
    engine::log::info("first time");
    prefs.setInt(PreferenceKeys::FirstTimePlayGame, 1);
    prefs.setInt(unlockFlag({GameMode::Classic, 0}), 1);  // the first level is open
    prefs.setInt(PreferenceKeys::Coins, 500);
    // The fighters are not dressed anew: a fresh record already wears its
    // fighter asset's look, and a saved one (preferences lost, save kept) the
    // player's. From here on the store equips one slot per press.
    prefs.setInt(PreferenceKeys::EquipOnePerPress, 1);
  }
  if (prefs.getInt(PreferenceKeys::MainMenuSeen) != 1) {
    prefs.setInt(PreferenceKeys::MainMenuSeen, 1);
    if (EventAnalytics* analytics = EventAnalytics::inst(world())) analytics->ReportEvent("First_Time_Event", "MainMenu_Screen");
  }
}

void MenuController::start() {
  GameManagers2::RefreshCoins(world());
  if (!startMenuState.empty()) Transition(startMenuState);
}

void MenuController::Transition(const std::string& stateName) {
  // Asking for the state that is already current runs its OnExit and then its OnEnter again.
  if (MenuState* current = currentState.get()) current->OnExit();
  auto found = menuStates.find(stateName);
  if (found == menuStates.end() || !found->second) {
    engine::log::error("MenuController on \"", gameObject().name(), "\": no menu state named \"", stateName, "\"");
    return;
  }
  // Set before OnEnter, so a Transition made from inside OnEnter would exit the new state and not
  // the old one.
  currentState = found->second;
  currentState->OnEnter();
}

void MenuController::BlockRaycasts(float duration) {
  engine::GameObject* blocker = raycastBlocker.get();
  if (!blocker) {
    if (!reportedNoBlocker_) {
      engine::log::error("MenuController on \"", gameObject().name(), "\": no raycastBlocker set; touches are not blocked");
    }
    reportedNoBlocker_ = true;
    return;
  }
  blocker->setActive(true);
  // A call at 0 s and another at 0.5 s, each for 1 second, let touches through again at 1 s, not
  // at 1.5 s.
  DelayedActivatorExtensions::SetActiveAfter(*blocker, false, duration);
}

void MenuController::rateUsfun() { OpenOutsideLink(world(), OutsideLink::RateUs); }
void MenuController::moregamefun() { OpenOutsideLink(world(), OutsideLink::MoreGames); }
void MenuController::priviacyPolicyfun() { OpenOutsideLink(world(), OutsideLink::PrivacyPolicy); }

}  // namespace game
