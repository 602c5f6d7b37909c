/*
 * Carries out single steps for a menu state: each takes a reference and its field name, checks it
 * through require and passes the rectangle on to the slide controller, the delayed activator or
 * its own object. The slides and the delayed hide only queue work and return at once, so steps
 * called in a row run side by side. The state is held by reference and must outlive this object.
 */
#include "game/ui/screen_steps.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "game/ui/delayed_activator.h"
#include "game/ui/menu_controller.h"
#include "game/ui/panel_slide_controller.h"

namespace game {

// Gives null after reporting, so callers need only test the result and do not log again.
engine::RectTransform* ScreenSteps::require(const engine::Ref<engine::RectTransform>& rect, const char* field) const {
  if (engine::RectTransform* r = rect.get()) return r;
  engine::log::error(state_.type().name, " \"", state_.stateName, "\" on \"", state_.gameObject().name(), "\": no ",
                     field, " set");
  return nullptr;
}

void ScreenSteps::block(float seconds) const {
  if (MenuController* controller = state_.getComponent<MenuController>()) {
    controller->BlockRaycasts(seconds);
  } else {
    engine::log::error(state_.type().name, " \"", state_.stateName, "\" on \"", state_.gameObject().name(),
                       "\": no MenuController on its object to block touches with");
  }
}

void ScreenSteps::show(const engine::Ref<engine::RectTransform>& rect, const char* field) const {
  if (engine::RectTransform* r = require(rect, field)) r->gameObject().setActive(true);
}

void ScreenSteps::hide(const engine::Ref<engine::RectTransform>& rect, const char* field) const {
  if (engine::RectTransform* r = require(rect, field)) r->gameObject().setActive(false);
}

void ScreenSteps::hideLater(const engine::Ref<engine::RectTransform>& rect, const char* field) const {
  if (engine::RectTransform* r = require(rect, field)) {
    // The delay equals SlideDuration, both 1, so a hide asked for along with an exit slide does
    // not cut it short. Change the two together.
    DelayedActivatorExtensions::SetActiveAfter(r->gameObject(), false, HideDelay);
  }
}

void ScreenSteps::enterUp(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 to, const char* field) const {
  // No delay: the slide starts with the controller's next lateUpdate, and until then the rectangle
  // stays where it was.
  if (engine::RectTransform* r = require(rect, field)) PanelSlideExtensions::EnterUp(*r, SlideDuration, 0, to);
}

void ScreenSteps::enterDown(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 to, const char* field) const {
  if (engine::RectTransform* r = require(rect, field)) PanelSlideExtensions::EnterDown(*r, SlideDuration, 0, to);
}

void ScreenSteps::exitUp(const engine::Ref<engine::RectTransform>& rect, const char* field) const {
  if (engine::RectTransform* r = require(rect, field)) PanelSlideExtensions::ExitUp(*r, SlideDuration, 0);
}

void ScreenSteps::exitDown(const engine::Ref<engine::RectTransform>& rect, const char* field) const {
  if (engine::RectTransform* r = require(rect, field)) PanelSlideExtensions::ExitDown(*r, SlideDuration, 0);
}

bool ScreenSteps::markFirstVisit(const engine::Ref<engine::RectTransform>& panel, const char* key) const {
  engine::AppStorage* storage = engine::AppStorage::find(state_.world());
  // Nothing is stored in these cases, so a later visit can still count as the first. The panel's
  // parents must be active too, so show the panel before calling this.
  if (!storage || !panel || !panel->gameObject().activeInHierarchy()) return false;
  if (storage->preferences().getInt(key) == 1) return false;
  // Stored before returning true, so a second call with the same key gives false.
  storage->preferences().setInt(key, 1);
  return true;
}

}  // namespace game
