#pragma once
// The fade overlay's switch: FadeIn covers the screen, FadeOut uncovers it
// (in this vocabulary fading in means going black). Neither looks at the
// current state, so asking twice replays the trigger. Behind the cover the
// uncover swaps the screens: to the fight of a freshly loaded level, or back
// to the menus (or the store) when a menu button asked for it.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class LevelLoader;

class Fader : public engine::Component {
public:
  static constexpr const char* FadeInTrigger = "FadeInTrigger";
  static constexpr const char* FadeOutTrigger = "FadeOutTrigger";

  engine::Ref<engine::Animator> animator;  // the overlay's own, found when created
  bool HasFadedIn = false;                 // covered, from a fade-in to the next fade-out
  engine::Ref<engine::GameObject> victoryPanel, menuPanel, storePanel, losePanel;
  engine::Ref<LevelLoader> levlLoader;

  void fields(engine::FieldVisitor& v) override;

  void FadeIn();
  // Covers, then uncovers after `seconds` of scaled time, so a pause holds it covered.
  void FadeIn(float seconds);
  // Uncovers; back to the menus when a menu button asked for it (the request
  // is used up), otherwise onto the fight.
  void FadeOut();
  // Uncovers onto the level just built, when covered: the loader's own uncover. A menu
  // button's request left from before the load is dropped, or it would clear
  // the new level at once.
  void RevealLevel();

protected:
  void awake() override;
  void onDestroy() override;

private:
  void uncover();
  // The fight's screen on or off; the victory and defeat screens go either way.
  void switchFight(bool on);
  void showMenus(bool store);
  void setActive(const engine::Ref<engine::GameObject>& object, bool active, const char* field);
  void reportMissing(const char* what);

  bool reportedMissing_ = false;  // an unset reference is reported once, not at every fade
  engine::Animator::ParameterId fadeIn_, fadeOut_;  // found when created
};

}  // namespace game
