#include "game/ui/fader.h"

#include "game/ui/menu_controller.h"

#include "engine/log/log.h"
#include "game/core/level_loader.h"
#include "game/items/game_managers2.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/menu_button.h"

namespace game {

void Fader::fields(engine::FieldVisitor& v) {
  v("victoryPanel", victoryPanel)("menuPanel", menuPanel)("storePanel", storePanel)("losePanel", losePanel)(
      "levlLoader", levlLoader);
}

// The loader knows no screens: it says when it covers and when the level
// stands, and the fader does the rest.
void Fader::awake() {
  animator = getComponent<engine::Animator>();
  if (animator) {
    fadeIn_ = animator->parameterId(FadeInTrigger, engine::ParameterKind::Trigger);
    fadeOut_ = animator->parameterId(FadeOutTrigger, engine::ParameterKind::Trigger);
  }
  LevelLoader::OnCoveringForLoad(world()).subscribe(this, [this] { FadeIn(); });
  LevelLoader::OnLevelBuilt(world()).subscribe(this, [this] {
    if (HasFadedIn) RevealLevel();
  });
}

void Fader::onDestroy() {
  LevelLoader::OnCoveringForLoad(world()).unsubscribe(this);
  LevelLoader::OnLevelBuilt(world()).unsubscribe(this);
}

void Fader::FadeIn() {
  if (animator) animator->setTrigger(fadeIn_);
  HasFadedIn = true;
}

void Fader::FadeIn(float seconds) {
  FadeIn();
  // Invoked by name, so the string has to follow if FadeOut is renamed.
  invoke("FadeOut", seconds);
}

void Fader::FadeOut() {
  uncover();
  MenuButton::Request& request = MenuButton::request(world());
  if (!request.ischeckPause) return switchFight(true);
  // Copied out first: request refers to the shared object, and the reset below wipes this flag
  // along with ischeckPause.
  const bool store = request.ischeckStores;
  request = {};
  showMenus(store);
}

void Fader::RevealLevel() {
  uncover();
  MenuButton::request(world()) = {};
  switchFight(true);
}

void Fader::uncover() {
  if (animator) animator->setTrigger(fadeOut_);
  HasFadedIn = false;
}

void Fader::reportMissing(const char* what) {
  // One flag serves all references, so after the first report the others are skipped silently.
  if (reportedMissing_) return;
  reportedMissing_ = true;
  engine::log::error("Fader on \"", gameObject().name(), "\": no ", what,
                     " to switch; the screens behind the fade are left as they are");
}

void Fader::setActive(const engine::Ref<engine::GameObject>& object, bool active, const char* field) {
  if (object) {
    object->setActive(active);
  } else {
    reportMissing(field);
  }
}

void Fader::switchFight(bool on) {
  if (GameManagers2* screens = GameManagers2::Instance(world())) {
    setActive(screens->matchPanel, on, "matchPanel");
    // The match state is looked up on the menu controller's own object and switched as a
    // component; the object itself stays as it is.
    MatchMenuState* match = screens->menuController ? screens->menuController->getComponent<MatchMenuState>() : nullptr;
    if (match) {
      match->setEnabled(on);  // switched on again it starts the screen over
    } else {
      reportMissing("MatchMenuState on GameManagers2's menuController");
    }
    setActive(screens->gamePlaybg, on, "gamePlaybg");
  } else {
    reportMissing("GameManagers2 in the scene");
  }
  setActive(victoryPanel, false, "victoryPanel");
  setActive(losePanel, false, "losePanel");
}

void Fader::showMenus(bool store) {
  switchFight(false);
  setActive(menuPanel, true, "menuPanel");
  if (LevelLoader* loader = levlLoader.get()) {
    loader->ClearLastArena();
  } else {
    engine::log::error("Fader on \"", gameObject().name(), "\": no levlLoader set; the last level is left standing");
  }
  if (store) {
    setActive(storePanel, true, "storePanel");
    // The menu panel was switched on above for both cases; here it goes off again so that the
    // store stands alone.
    setActive(menuPanel, false, "menuPanel");
  } else if (menuPanel) {
    // The menu's parts slid away when the fight began: the screen the menus
    // start on is entered again, so they slide back in (unless a button has
    // already gone there, as the store's way back does).
    MenuController& menus = MenuController::Instance(world());
    const MenuState* current = menus.currentState.get();
    // Having no current state counts as being elsewhere, so the transition is made; an empty
    // startMenuState makes none.
    if (!menus.startMenuState.empty() && (!current || current->stateName != menus.startMenuState)) {
      menus.Transition(menus.startMenuState);
    }
  }
}

}  // namespace game
