#include "game/ui/register_ui.h"

#include "engine/core/type_registry.h"
#include "game/core/game_manager.h"  // screens hold references to it, which registering reads whole
#include "game/ui/arena_selection_button.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/change_items.h"
#include "game/ui/chapter_selection.h"
#include "game/ui/check_box_enable.h"
#include "game/ui/click_sound.h"
#include "game/ui/coin_bar_pos.h"
#include "game/ui/delayed_activator.h"
#include "game/ui/fader.h"
#include "game/ui/fader_overlay.h"
#include "game/ui/fight_options_button.h"
#include "game/ui/knockout_moment.h"
#include "game/ui/level_button.h"
#include "game/ui/level_page.h"
#include "game/ui/level_selection_button.h"
#include "game/ui/level_selection_navigation_panel.h"
#include "game/ui/level_selection_panel.h"
#include "game/ui/level_selector.h"
#include "game/ui/lock_btn_levels.h"
#include "game/ui/main_menu_button.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/match_on_show.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_controller.h"
#include "game/ui/menu_state.h"
#include "game/ui/menu_states.h"
#include "game/ui/panel_slide_controller.h"
#include "game/ui/pause_buttons.h"
#include "game/ui/pause_panel.h"
#include "game/ui/play_button.h"
#include "game/ui/priviacy_poicy_panel.h"
#include "game/ui/save_notice.h"
#include "game/ui/screen_buttons.h"
#include "game/ui/score_point_flight.h"
#include "game/ui/screen_music.h"
#include "game/ui/splash_screen_script.h"
#include "game/ui/store_item_element.h"
#include "game/ui/store_item_type_button.h"
#include "game/ui/store_menu_state.h"
#include "game/ui/store_panel.h"
#include "game/ui/store_panel_settings.h"
#include "game/ui/toggle_button.h"
#include "game/ui/versus_menu_state.h"
#include "game/ui/victory_panel.h"
#include "game/ui/vibration_toggle.h"
#include "game/ui/volume_toggle.h"

namespace game {

void registerUiTypes(engine::TypeRegistry& types) {
  types.dataAsset<StorePanelSettings>("StorePanelSettings");
  types.component<StoreMenuState>("StoreMenuState")
      .op("OnSwitchPlayerSide", &StoreMenuState::OnSwitchPlayerSide)
      .op("leftSide", &StoreMenuState::leftSide)
      .op("rightSide", &StoreMenuState::rightSide)
      .op("OnClickStoreItemButton", &StoreMenuState::OnClickStoreItemButton);
  types.component<StoreItemTypeButton>("StoreItemTypeButton");
  types.component<KnockoutMoment>("KnockoutMoment");
  types.component<ScorePointFlight>("ScorePointFlight");
  types.component<StoreItemElement>("StoreItemElement").op("OnClickEquipButton", &StoreItemElement::OnClickEquipButton);
  types.component<ClickSound>("ClickSound");
  types.component<ScreenMusic>("ScreenMusic");
  types.component<ChangGamePlayBG>("ChangGamePlayBG").op("changeBg", &ChangGamePlayBG::changeBg);
  types.component<PanelSlideController>("PanelSlideController");
  types.component<DelayedActivator>("DelayedActivator");
  types.component<Fader>("Fader")
      .op("FadeIn", static_cast<void (Fader::*)()>(&Fader::FadeIn))
      .op("FadeOut", &Fader::FadeOut);
  types.component<FaderOverlay>("FaderOverlay");
  types.component<MenuController>("MenuController")
      .op("Transition", &MenuController::Transition)
      .op("BlockRaycasts", &MenuController::BlockRaycasts)
      .op("rateUsfun", &MenuController::rateUsfun)
      .op("moregamefun", &MenuController::moregamefun)
      .op("priviacyPolicyfun", &MenuController::priviacyPolicyfun);
  types.component<MenuState>("MenuState");
  types.component<MatchMenuState>("MatchMenuState");
  types.component<VictoryMenuState>("VictoryMenuState");
  types.component<LoseMenuState>("LoseMenuState");
  types.component<EndVersusMatchMenuState>("EndVersusMatchMenuState");
  types.component<MainMenuState>("MainMenuState");
  types.component<SettingsMenuState>("SettingsMenuState");
  types.component<LevelSelectionMenuState>("LevelSelectionMenuState");
  types.component<MenuButton>("MenuButton").op("OnClick", &MenuButton::OnClick);
  types.component<ReplayButton>("ReplayButton").op("OnClick", &ReplayButton::OnClick);
  types.component<PauseButton>("PauseButton").op("OnClick", &PauseButton::OnClick);
  types.component<ResumeButton>("ResumeButton").op("OnClick", &ResumeButton::OnClick);
  types.component<SettingsButton>("SettingsButton").op("OnClick", &SettingsButton::OnClick);
  types.component<VSButton>("VSButton").op("OnClick", &VSButton::OnClick);
  types.component<AnimationTriggerButton>("AnimationTriggerButton").op("OnClick", &AnimationTriggerButton::OnClick);
  types.component<StoreButton>("StoreButton")
      .op("OnClick", &StoreButton::OnClick)
      .op("DestroyArena", &StoreButton::DestroyArena);
  types.component<PausePanel>("PausePanel")
      .op("pausePanelfuns", &PausePanel::pausePanelfuns)
      .op("resumefun", &PausePanel::resumefun);
  types.component<MatchOnShow>("MatchOnShow");
  types.component<SaveNotice>("SaveNotice");
  types.component<PriviacyPoicyPanel>("PriviacyPoicyPanel")
      .op("acceptBtn", &PriviacyPoicyPanel::acceptBtn)
      .op("exitBtn", &PriviacyPoicyPanel::exitBtn)
      .op("priviacyPolicy", &PriviacyPoicyPanel::priviacyPolicy);
  types.component<SplashScreenScript>("SplashScreenScript");
  types.component<LevelSelector>("LevelSelector")
      .op("LoadNextLevelSelectionPanel", &LevelSelector::LoadNextLevelSelectionPanel)
      .op("LoadPreviousLevelSelectionPanel", &LevelSelector::LoadPreviousLevelSelectionPanel)
      .op("LoadLevelSelectionPanelWithArenaIndex", &LevelSelector::LoadLevelSelectionPanelWithArenaIndex)
      .op("DestroyOldLevelSelectionPanel", &LevelSelector::DestroyOldLevelSelectionPanel);
  types.component<LevelSelectionPanel>("LevelSelectionPanel").op("popbtn", &LevelSelectionPanel::popbtn);
  types.component<LevelButton>("LevelButton")
      .op("OnClick", &LevelButton::OnClick)
      .op("Lock", &LevelButton::Lock)
      .op("Unlock", &LevelButton::Unlock)
      .op("InitializeStarImages", &LevelButton::InitializeStarImages)
      .op("SetStars", &LevelButton::SetStars)
      .op("tutorialsfun", &LevelButton::tutorialsfun);
  types.component<LevelSelectionButton>("LevelSelectionButton").op("OnClick", &LevelSelectionButton::OnClick);
  types.component<ArenaSelectionButton>("ArenaSelectionButton").op("OnClick", &ArenaSelectionButton::OnClick);
  types.component<LevelSelectionNavigationPanel>("LevelSelectionNavigationPanel");
  types.component<LockBtnLevels>("LockBtnLevels").op("getkey", &LockBtnLevels::getkey);
  types.component<ChapterSelection>("ChapterSelection").op("selChapter", &ChapterSelection::selChapter);
  types.component<LevelPage>("LevelPage").op("ShowChapterBackground", &LevelPage::ShowChapterBackground);
  types.component<PlayButton>("PlayButton").op("OnClick", &PlayButton::OnClick);
  types.component<VictoryPanel>("VictoryPanel");
  types.component<VolumeToggle>("VolumeToggle").op("OnValueChanged", &VolumeToggle::OnValueChanged);
  types.component<VibrationToggle>("VibrationToggle").op("OnValueChanged", &VibrationToggle::OnValueChanged);
  types.component<VersusMenuState>("VersusMenuState")
      .op("OnClickVersusPlayButton", &VersusMenuState::OnClickVersusPlayButton)
      .op("LoadRandomLevel", &VersusMenuState::LoadRandomLevel);
  types.component<ArenaTypeToggleButton>("ArenaTypeToggleButton").op("OnClick", &ArenaTypeToggleButton::OnClick);
  types.component<EnemyTypeToggleButton>("EnemyTypeToggleButton").op("OnClick", &EnemyTypeToggleButton::OnClick);
  types.component<GameModeToggleButton>("GameModeToggleButton").op("OnClick", &GameModeToggleButton::OnClick);
  types.component<VersusPlayButton>("VersusPlayButton").op("OnClick", &VersusPlayButton::OnClick);
  types.component<MainMenuButton>("MainMenuButton").op("OnClick", &MainMenuButton::OnClick);
  types.component<FightOptionsButton>("FightOptionsButton")
      .op("OnClick", &FightOptionsButton::OnClick)
      .op("UpdateSprite", &FightOptionsButton::UpdateSprite);
  types.dataAsset<FightOptions>("FightOptions");
  types.component<CheckBoxEnable>("CheckBoxEnable");
  types.component<CoinBarPos>("CoinBarPos");
  types.component<ChangeItems>("ChangeItems")
      .op("colorChange", &ChangeItems::colorChange)
      .op("eyesChange", &ChangeItems::eyesChange)
      .op("weaponsChange", &ChangeItems::weaponsChange)
      .op("helmetChange", &ChangeItems::helmetChange)
      .op("SelectThrwoing", &ChangeItems::SelectThrwoing);
  types.component<StorePanel>("StorePanel")
      .op("itemSelectionPlayer1", &StorePanel::itemSelectionPlayer1)
      .op("itemSelectionPlayer2", &StorePanel::itemSelectionPlayer2);
}

}  // namespace game
