/*
 * Fills the engine's type registry with the classes that authored content refers to by name. Data
 * assets and components go through the registry object, animator state behaviours through a free
 * function. Ops chained onto a component tie further strings to its methods, so a button's click
 * call can reach code by an operation name. The compiler checks the class and the method pointer
 * but not the string, so a changed string still builds while content keeps the former one. In each
 * entry the string repeats the class or method name exactly.
 */
#include "game/register_types.h"

#include "engine/anim/state_behaviour.h"
#include "engine/core/type_registry.h"
#include "game/ads/ad_caller.h"
#include "game/ads/ads_ids.h"
#include "game/ads/banner_hider.h"
#include "game/ads/primary_ads_client.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/ads/secondary_ads_client.h"
#include "game/ads/secondary_interstitial.h"
#include "game/ads/watch_video.h"
#include "game/ads/event_analytics.h"
#include "game/ads/house_ad_panel.h"
#include "game/ads/house_ad_settings.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/control/controller_manager.h"
#include "game/control/tap_single_controller_tutorial.h"
#include "game/control/ai/enemy_states.h"
#include "game/control/ai/state_machine.h"
#include "game/core/arena.h"
#include "game/core/arena_settings.h"
#include "game/core/game_manager.h"
#include "game/core/game_settings.h"
#include "game/core/level.h"
#include "game/core/level_loader.h"
#include "game/core/ring_out.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/core/time_controller.h"
#include "game/extras/animation_switches.h"
#include "game/extras/canva_setting.h"
#include "game/extras/endless_motions.h"
#include "game/extras/jail_animate.h"
#include "game/extras/letme_try_scripts.h"
#include "game/extras/self_destroyers.h"
#include "game/extras/shaking_effect.h"
#include "game/extras/tween_move_helper.h"
#include "game/extras/tween_scale_helper.h"
#include "game/extras/tutorial_fight.h"
#include "game/extras/tutorial_panel_script.h"
#include "game/fighter/body_copy.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/character.h"
#include "game/fighter/character_settings.h"
#include "game/fighter/eye.h"
#include "game/fighter/follow_position.h"
#include "game/fighter/hand.h"
#include "game/fighter/head_knockout.h"
#include "game/fighter/helmet.h"
#include "game/fighter/launch_suriken.h"
#include "game/fighter/move_end_state_behaviour.h"
#include "game/fighter/movement_joint.h"
#include "game/fighter/punch_state_behaviour.h"
#include "game/fighter/ragdoll_bone.h"
#include "game/fighter/rope.h"
#include "game/fighter/shield.h"
#include "game/fighter/stabilizer.h"
#include "game/fighter/weapon.h"
#include "game/items/character_colors.h"
#include "game/items/character_factory.h"
#include "game/items/fighter_spawn.h"
#include "game/items/game_managers2.h"
#include "game/items/buy_product.h"
#include "game/items/change_items.h"
#include "game/items/character_change_anima.h"
#include "game/items/check_box_enable.h"
#include "game/items/coin_bar_pos.h"
#include "game/items/store_panel.h"
#include "game/items/weapons_change.h"
#include "game/ui/store_item_element.h"
#include "game/ui/store_item_type_button.h"
#include "game/ui/store_menu_state.h"
#include "game/ui/store_panel_settings.h"
#include "game/ui/click_sound.h"
#include "game/ui/screen_music.h"
#include "game/items/item.h"
#include "game/items/item_factories.h"
#include "game/ui/delayed_activator.h"
#include "game/ui/fader.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/fader_overlay.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/match_on_show.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_controller.h"
#include "game/ui/menu_states.h"
#include "game/ui/menu_state.h"
#include "game/ui/panel_slide_controller.h"
#include "game/ui/pause_buttons.h"
#include "game/ui/pause_panel.h"
#include "game/ui/priviacy_poicy_panel.h"
#include "game/ui/particle_spawner.h"
#include "game/ui/screen_buttons.h"
#include "game/ui/sound_player.h"
#include "game/ui/arena_selection_button.h"
#include "game/ui/chapter_selection.h"
#include "game/ui/level_button.h"
#include "game/ui/level_page.h"
#include "game/ui/level_selection_button.h"
#include "game/ui/level_selection_navigation_panel.h"
#include "game/ui/level_selection_panel.h"
#include "game/ui/level_selector.h"
#include "game/ui/lock_btn_levels.h"
#include "game/ui/play_button.h"
#include "game/ui/victory_panel.h"
#include "game/ui/volume_toggle.h"
#include "game/ui/splash_screen_script.h"
#include "game/ui/fight_options_button.h"
#include "game/ui/main_menu_button.h"
#include "game/ui/toggle_button.h"
#include "game/ui/versus_menu_state.h"

namespace game {

void registerTypes() {
  // Bound by reference, so the entries land in the engine's own registry; with plain auto they
  // would go into a local copy, if it compiled at all.
  auto& types = engine::typeRegistry();
  // dataAsset is for types authored as assets of their own, component for types that sit on a game
  // object. The kind chosen here has to agree with how content holds the type.
  types.dataAsset<GameSettings>("GameSettings");
  types.dataAsset<Level>("Level");
  types.dataAsset<ArenaSettings>("ArenaSettings");
  types.dataAsset<CharacterSettings>("CharacterSettings");
  types.dataAsset<Item>("Item");
  types.dataAsset<CharacterColors>("CharacterColors");
  types.dataAsset<HouseAdNetworkSettings>("HouseAdNetworkSettings");
  // component and op both return something op can be called on, so a chain belongs to the class it
  // starts from. New ops go before the closing semicolon.
  types.component<HouseAdPanel>("HouseAdPanel").op("Close", &HouseAdPanel::Close).op("Click", &HouseAdPanel::Click);
  // Without ops a button has no method of this type to name, yet the type still needs its entry
  // for content to place the component.
  types.component<GameManager>("GameManager");
  types.component<AdsIds>("AdsIds");
  // DestoryBanner is spelled alike in the string and the method. Content goes by the string, so
  // renaming the method alone does not touch it, while changing the string has to go together with
  // the assets that name it.
  types.component<PrimaryAdsClient>("PrimaryAdsClient")
      .op("RequestInterstitial", &PrimaryAdsClient::RequestInterstitial)
      .op("RequestRewardBasedVideo", &PrimaryAdsClient::RequestRewardBasedVideo)
      .op("ShowBanner", &PrimaryAdsClient::ShowBanner)
      .op("HideBanner", &PrimaryAdsClient::HideBanner)
      .op("DestoryBanner", &PrimaryAdsClient::DestoryBanner);
  types.component<SecondaryAdsClient>("SecondaryAdsClient");
  types.component<SecondaryInterstitial>("SecondaryInterstitial");
  types.component<AdCaller>("AdCaller");
  types.component<BannerHider>("BannerHider");
  types.component<WatchVideo>("WatchVideo").op("CallRewardedAd", &WatchVideo::CallRewardedAd);
  types.component<RewardedVideoAdCaller>("RewardedVideoAdCaller")
      .op("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo)
      .op("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
  // The cast states the signature wanted, one const std::string& argument and no result. When a
  // class has several methods of one name, the bare address is ambiguous and op could not tell
  // which is meant.
  types.component<EventAnalytics>("EventAnalytics")
      .op("ReportEvent", static_cast<void (EventAnalytics::*)(const std::string&)>(&EventAnalytics::ReportEvent))
      .op("ResumeSession", &EventAnalytics::ResumeSession);
  // String and pointer are not checked against each other: "IncrementLeftScorePanel" paired with
  // the address of IncrementRightScorePanel would still build, and content would call the wrong
  // method.
  types.component<MatchController>("MatchController")
      .op("NextRound", &MatchController::NextRound)
      .op("IncrementLeftScorePanel", &MatchController::IncrementLeftScorePanel)
      .op("IncrementRightScorePanel", &MatchController::IncrementRightScorePanel)
      .op("startMatchrevive", &MatchController::startMatchrevive);
  types.component<ScorePanel>("ScorePanel")
      .op("IncrementScore", &ScorePanel::IncrementScore)
      .op("ResetScore", &ScorePanel::ResetScore);
  types.component<Arena>("Arena").op("intializationRope", &Arena::intializationRope);
  types.component<LevelLoader>("LevelLoader")
      .op("ReloadSelectedLevel", &LevelLoader::ReloadSelectedLevel)
      .op("LoadImmediately", &LevelLoader::LoadImmediately)
      .op("ClearLastArena", &LevelLoader::ClearLastArena);
  types.component<RingOut>("RingOut");
  types.component<EnemyCharacterController>("EnemyCharacterController");
  types.component<ControllerManager>("ControllerManager")
      .op("InitializeSinglePlayerController", &ControllerManager::InitializeSinglePlayerController)
      .op("InitializeTwoPlayerController", &ControllerManager::InitializeTwoPlayerController)
      .op("OnAnyCharacterWon", &ControllerManager::OnAnyCharacterWon);
  types.component<TwoPlayerController>("TwoPlayerController");
  // LeftTap and RightTap are registered here and again on KeyboardController. An op belongs to its
  // component type, so equal names on two types are separate entries, each with its own method.
  types.component<CharacterButtonController>("CharacterButtonController")
      .op("LeftTap", &CharacterButtonController::LeftTap)
      .op("RightTap", &CharacterButtonController::RightTap);
  types.component<CharacterMovementButton>("CharacterMovementButton").op("Click", &CharacterMovementButton::Click);
  types.component<KeyboardController>("KeyboardController")
      .op("LeftTap", &KeyboardController::LeftTap)
      .op("RightTap", &KeyboardController::RightTap);
  types.component<SinglePlayerController>("SinglePlayerController")
      .op("forInstparticles", &SinglePlayerController::forInstparticles);
  types.component<TapSingleControllerTutorial>("TapSingleControllerTutorial");
  types.component<TutorialPanelScript>("TutorialPanelScript").op("rightleftMovesfun", &TutorialPanelScript::rightleftMovesfun);
  types.component<LetmeTryScripts>("LetmeTryScripts")
      .op("controllsworkoff", &LetmeTryScripts::controllsworkoff)
      .op("home", &LetmeTryScripts::home);
  types.component<TutorialFight>("TutorialFight");
  // FSM is a component, while Blackboard, the conditions and the states after it are data assets.
  // A new condition or state needs its own line here, as registering one class does not cover
  // another.
  types.component<FSM>("FSM");
  types.dataAsset<Blackboard>("Blackboard");
  types.dataAsset<BoolCondition>("BoolCondition");
  types.dataAsset<FloatCondition>("FloatCondition");
  types.dataAsset<IdleState>("IdleState");
  types.dataAsset<MoveState>("MoveState");
  types.dataAsset<AttackState>("AttackState");
  types.component<GameManagers2>("GameManagers2");
  // The option check compares operation names with the literals "eyesChange", "helmetChange" and
  // "weaponsChange". If one is renamed here but not in numberedOption, its buttons drop out of the
  // check without an error. colorChange is absent there because colours go by palette name.
  types.component<ChangeItems>("ChangeItems")
      .op("colorChange", &ChangeItems::colorChange)
      .op("eyesChange", &ChangeItems::eyesChange)
      .op("weaponsChange", &ChangeItems::weaponsChange)
      .op("helmetChange", &ChangeItems::helmetChange)
      .op("SelectThrwoing", &ChangeItems::SelectThrwoing);
  types.component<CheckBoxEnable>("CheckBoxEnable");
  // Both ops take a page number counted from 0, so the first tab passes 0. onEnable is protected
  // in StorePanel, so its address could not be taken here; only public methods can become ops.
  types.component<StorePanel>("StorePanel")
      .op("itemSelectionPlayer1", &StorePanel::itemSelectionPlayer1)
      .op("itemSelectionPlayer2", &StorePanel::itemSelectionPlayer2);
  types.component<BuyProduct>("BuyProduct").op("buyproductcash", &BuyProduct::buyproductcash);
  types.component<CoinBarPos>("CoinBarPos");
  types.component<CharacterChangeAnima>("CharacterChangeAnima");
  // Its work is done in onEnable, so it needs no op: enabling the object is what picks the weapon
  // shown.
  types.component<WeaponsChange>("WeaponsChange");
  types.dataAsset<StorePanelSettings>("StorePanelSettings");
  types.component<StoreMenuState>("StoreMenuState")
      .op("OnSwitchPlayerSide", &StoreMenuState::OnSwitchPlayerSide)
      .op("leftSide", &StoreMenuState::leftSide)
      .op("rightSide", &StoreMenuState::rightSide)
      .op("OnClickStoreItemButton", &StoreMenuState::OnClickStoreItemButton);
  types.component<StoreItemTypeButton>("StoreItemTypeButton");
  types.component<StoreItemElement>("StoreItemElement").op("OnClickEquipButton", &StoreItemElement::OnClickEquipButton);
  types.component<ClickSound>("ClickSound");
  types.component<ScreenMusic>("ScreenMusic");
  types.component<ChangGamePlayBG>("ChangGamePlayBG").op("changeBg", &ChangGamePlayBG::changeBg);
  types.component<TimeController>("TimeController").op("ResetTimeScale", &TimeController::ResetTimeScale);
  types.dataAsset<Sound>("Sound");
  types.dataAsset<ParticleAsset>("ParticleAsset");
  types.component<SoundPlayer>("SoundPlayer");
  types.component<ParticleSpawner>("ParticleSpawner");
  types.component<CharacterFactory>("CharacterFactory");
  // The five item factories share TemplateFactory, but content names the concrete class, so each
  // has its own entry and the base has none. They also read their lists under different field
  // names, such as "helmetTemplates" and "weaponTemplates", so an authored list cannot be moved
  // between them unchanged. Create is given no op, so content cannot call it as an operation.
  types.component<HeadwearFactory>("HeadwearFactory");
  types.component<WeaponFactory>("WeaponFactory");
  types.component<EyesFactory>("EyesFactory");
  types.component<FaceFactory>("FaceFactory");
  types.component<BeltFactory>("BeltFactory");
  types.component<FighterSpawn>("FighterSpawn");

  // A separate asset type from CharacterSettings, registered further up; the two strings are not
  // interchangeable in content.
  types.dataAsset<CharacterPhysicsSettings>("CharacterPhysicsSettings");
  types.component<Character>("Character").op("Knockout", &Character::Knockout).op("Revive", &Character::Revive);
  types.component<CharacterLimbs>("CharacterLimbs");
  // Much of this chain comes in pairs, such as Split and Unsplit, Block and Unblock, or
  // ActivateWeapon and DeactivateWeapon. Keep both halves: with one missing, content could call
  // the first method but not its counterpart. throwWeapon starts with a small letter, unlike its
  // neighbours, and content has to spell it that way.
  types.component<CharacterMovement>("CharacterMovement")
      .op("Move", &CharacterMovement::Move)
      .op("StopMoving", &CharacterMovement::StopMoving)
      .op("Split", &CharacterMovement::Split)
      .op("Unsplit", &CharacterMovement::Unsplit)
      .op("Headbutt", &CharacterMovement::Headbutt)
      .op("Armbreaker", &CharacterMovement::Armbreaker)
      .op("StopHeadbutt", &CharacterMovement::StopHeadbutt)
      .op("StopArmbreaker", &CharacterMovement::StopArmbreaker)
      .op("Punch", &CharacterMovement::Punch)
      .op("ActivateLeftHand", &CharacterMovement::ActivateLeftHand)
      .op("DeactivateLeftHand", &CharacterMovement::DeactivateLeftHand)
      .op("ActivateRightHand", &CharacterMovement::ActivateRightHand)
      .op("DeactivateRightHand", &CharacterMovement::DeactivateRightHand)
      .op("ActivateHeadKnockout", &CharacterMovement::ActivateHeadKnockout)
      .op("DeactivateHeadKnockout", &CharacterMovement::DeactivateHeadKnockout)
      .op("ActivateWeapon", &CharacterMovement::ActivateWeapon)
      .op("DeactivateWeapon", &CharacterMovement::DeactivateWeapon)
      .op("throwWeapon", &CharacterMovement::throwWeapon)
      .op("Block", &CharacterMovement::Block)
      .op("Unblock", &CharacterMovement::Unblock)
      .op("OnStartedMoving", &CharacterMovement::OnStartedMoving);
  // State behaviours are neither components nor data assets, so they go through the animation
  // module's own function and not through types. They take no ops here.
  engine::registerStateBehaviour<PunchStateBehaviour>("PunchStateBehaviour");
  engine::registerStateBehaviour<MoveEndStateBehaviour>("MoveEndStateBehaviour");
  types.component<CharacterStartPosition>("CharacterStartPosition");
  types.component<Limb>("Limb");
  types.component<Head>("Head");
  types.component<Hand>("Hand").op("BlockOtherHand", &Hand::BlockOtherHand);
  types.component<HeadKnockout>("HeadKnockout");
  types.component<Eye>("Eye");
  // WeaponFactory accepts a template only if its copy carries this component, and HeadwearFactory
  // asks the same of Helmet below. The error for a template of the wrong kind prints the
  // registered type name, so these entries also serve that message.
  types.component<Weapon>("Weapon").op("Activate", &Weapon::Activate).op("Deactivate", &Weapon::Deactivate);
  types.component<Helmet>("Helmet").op("TakeDamage", &Helmet::TakeDamage).op("Repair", &Helmet::Repair);
  // Repair is an op of both Helmet and HelmetPart. A call aimed at a part reaches the part's own
  // method, so the two pointers must stay with their own class.
  types.component<HelmetPart>("HelmetPart").op("Release", &HelmetPart::Release).op("Repair", &HelmetPart::Repair);
  types.component<Shield>("Shield");
  types.component<LaunchSuriken>("LaunchSuriken").op("ThrowKnifeFun", &LaunchSuriken::ThrowKnifeFun);
  types.component<FreezeKnife>("FreezeKnife");
  types.component<BodyForceController>("BodyForceController");
  // The digit is part of the name, although the header is called movement_joint.h; content has to
  // write it too.
  types.component<MovementJoint2>("MovementJoint2");
  types.component<Stabilizer>("Stabilizer");
  types.component<BodyCopyRotation>("BodyCopyRotation");
  types.component<BodyCopyPosition>("BodyCopyPosition");
  types.component<FollowPosition>("FollowPosition");
  types.component<ActiveRagdoll2DBone>("ActiveRagdoll2DBone");
  types.component<JointCreator>("JointCreator").op("CreateJoints", &JointCreator::CreateJoints);
  types.component<Rope>("Rope");

  types.component<PanelSlideController>("PanelSlideController");
  types.component<DelayedActivator>("DelayedActivator");
  // FadeIn is cast to the form without arguments, so that is the one content calls by this name.
  // FadeOut is passed bare, which works only while it has a single overload; adding a second would
  // stop this line from compiling until it gets a cast as well.
  types.component<Fader>("Fader")
      .op("FadeIn", static_cast<void (Fader::*)()>(&Fader::FadeIn))
      .op("FadeOut", &Fader::FadeOut);
  types.component<FaderOverlay>("FaderOverlay");
  // These op names mix styles, Transition beside rateUsfun and moregamefun. Copy them letter for
  // letter into content, since the strings here are the ones it has to match.
  types.component<MenuController>("MenuController")
      .op("Transition", &MenuController::Transition)
      .op("BlockRaycasts", &MenuController::BlockRaycasts)
      .op("rateUsfun", &MenuController::rateUsfun)
      .op("moregamefun", &MenuController::moregamefun)
      .op("priviacyPolicyfun", &MenuController::priviacyPolicyfun);
  // Every menu state has its own line, MenuState included. A further state class would need one
  // too, even if it derived from a class already listed.
  types.component<MenuState>("MenuState");
  types.component<MatchMenuState>("MatchMenuState");
  types.component<VictoryMenuState>("VictoryMenuState");
  types.component<LoseMenuState>("LoseMenuState");
  types.component<EndVersusMatchMenuState>("EndVersusMatchMenuState");
  types.component<MainMenuState>("MainMenuState");
  types.component<SettingsMenuState>("SettingsMenuState");
  types.component<LevelSelectionMenuState>("LevelSelectionMenuState");
  // OnClick recurs on the button types from here on. Each pointer names its own class, so when a
  // line is copied for a new button, the template argument, the string and the pointer all have to
  // change.
  types.component<MenuButton>("MenuButton").op("OnClick", &MenuButton::OnClick);
  types.component<ReplayButton>("ReplayButton").op("OnClick", &ReplayButton::OnClick);
  types.component<PauseButton>("PauseButton").op("OnClick", &PauseButton::OnClick);
  types.component<ResumeButton>("ResumeButton").op("OnClick", &ResumeButton::OnClick);
  types.component<SettingsButton>("SettingsButton").op("OnClick", &SettingsButton::OnClick);
  types.component<VSButton>("VSButton").op("OnClick", &VSButton::OnClick);
  types.component<AnimationTriggerButton>("AnimationTriggerButton").op("OnClick", &AnimationTriggerButton::OnClick);
  // Two ops, so content can name either; registering them together sets no order between the
  // calls.
  types.component<StoreButton>("StoreButton")
      .op("OnClick", &StoreButton::OnClick)
      .op("DestroyArena", &StoreButton::DestroyArena);
  types.component<PausePanel>("PausePanel")
      .op("pausePanelfuns", &PausePanel::pausePanelfuns)
      .op("resumefun", &PausePanel::resumefun);
  types.component<MatchOnShow>("MatchOnShow");

  // PlayTween is offered by both tween helpers. An object carrying both would need a call to each,
  // as an op reaches the component type it is registered on.
  types.component<TweenMoveHelper>("TweenMoveHelper").op("PlayTween", &TweenMoveHelper::PlayTween);
  types.component<TweenScaleHelper>("TweenScaleHelper").op("PlayTween", &TweenScaleHelper::PlayTween);
  types.component<ShakingEffect>("ShakingEffect").op("shek", &ShakingEffect::shek);
  types.component<JailAnimate>("JailAnimate").op("offImage", &JailAnimate::offImage);
  types.component<OnAnimationUFO>("OnAnimationUFO");
  types.component<StopAnimatio>("StopAnimatio").op("stopAnima", &StopAnimatio::stopAnima);
  // Some class names here, such as fly and disc_rotate, start with a small letter. The strings
  // follow the classes, so content must not capitalise them.
  types.component<fly>("fly");
  types.component<DestroyStarParticles>("DestroyStarParticles");
  types.component<DestroySelf>("DestroySelf");
  types.component<BillBoard>("BillBoard");
  types.component<New_UVScroller>("New_UVScroller");
  types.component<disc_rotate>("disc_rotate");
  // Similar ops exist under different spellings: PrivacyPolicy here, priviacyPolicy on the next
  // type and priviacyPolicyfun on MenuController. A name that works on one of them is not
  // registered on the others, so check the type before reusing an op in content.
  types.component<CanvaSetting>("CanvaSetting")
      .op("Rateus", &CanvaSetting::Rateus)
      .op("MoreGames", &CanvaSetting::MoreGames)
      .op("PrivacyPolicy", &CanvaSetting::PrivacyPolicy);
  types.component<PriviacyPoicyPanel>("PriviacyPoicyPanel")
      .op("acceptBtn", &PriviacyPoicyPanel::acceptBtn)
      .op("exitBtn", &PriviacyPoicyPanel::exitBtn)
      .op("priviacyPolicy", &PriviacyPoicyPanel::priviacyPolicy);
  types.component<SplashScreenScript>("SplashScreenScript");

  // ArenaSelectionButton looks this component up in the world and writes its arenaIndex. A scene
  // with such a button therefore needs a LevelSelector, or the click logs an error and changes
  // nothing.
  types.component<LevelSelector>("LevelSelector")
      .op("LoadNextLevelSelectionPanel", &LevelSelector::LoadNextLevelSelectionPanel)
      .op("LoadPreviousLevelSelectionPanel", &LevelSelector::LoadPreviousLevelSelectionPanel)
      .op("LoadLevelSelectionPanelWithArenaIndex", &LevelSelector::LoadLevelSelectionPanelWithArenaIndex)
      .op("DestroyOldLevelSelectionPanel", &LevelSelector::DestroyOldLevelSelectionPanel);
  types.component<LevelSelectionPanel>("LevelSelectionPanel").op("popbtn", &LevelSelectionPanel::popbtn);
  // Lock and Unlock are separate ops, not one op with a flag, so content picks the state by the
  // name it calls.
  types.component<LevelButton>("LevelButton")
      .op("OnClick", &LevelButton::OnClick)
      .op("Lock", &LevelButton::Lock)
      .op("Unlock", &LevelButton::Unlock)
      .op("InitializeStarImages", &LevelButton::InitializeStarImages)
      .op("SetStars", &LevelButton::SetStars)
      .op("tutorialsfun", &LevelButton::tutorialsfun);
  types.component<LevelSelectionButton>("LevelSelectionButton").op("OnClick", &LevelSelectionButton::OnClick);
  // Only OnClick is exposed. setArena takes an ArenaSettings reference and has no entry, so
  // content cannot call it by name.
  types.component<ArenaSelectionButton>("ArenaSelectionButton").op("OnClick", &ArenaSelectionButton::OnClick);
  types.component<LevelSelectionNavigationPanel>("LevelSelectionNavigationPanel");
  types.component<LockBtnLevels>("LockBtnLevels").op("getkey", &LockBtnLevels::getkey);
  types.component<ChapterSelection>("ChapterSelection").op("selChapter", &ChapterSelection::selChapter);
  types.component<LevelPage>("LevelPage").op("ShowChapterBackground", &LevelPage::ShowChapterBackground);
  // Not the same type as VersusPlayButton below: both have an OnClick, but each leads to its own
  // class.
  types.component<PlayButton>("PlayButton").op("OnClick", &PlayButton::OnClick);
  types.component<VictoryPanel>("VictoryPanel");
  // The op is OnValueChanged here, where the buttons around it use OnClick; a call to "OnClick" on
  // this type has nothing registered to match.
  types.component<VolumeToggle>("VolumeToggle").op("OnValueChanged", &VolumeToggle::OnValueChanged);

  types.component<VersusMenuState>("VersusMenuState")
      .op("OnClickVersusPlayButton", &VersusMenuState::OnClickVersusPlayButton)
      .op("LoadRandomLevel", &VersusMenuState::LoadRandomLevel);
  // The three toggle types register the same op name but no shared entry, so swapping one for
  // another in content keeps the call's text and changes the method it reaches.
  types.component<ArenaTypeToggleButton>("ArenaTypeToggleButton").op("OnClick", &ArenaTypeToggleButton::OnClick);
  types.component<EnemyTypeToggleButton>("EnemyTypeToggleButton").op("OnClick", &EnemyTypeToggleButton::OnClick);
  types.component<GameModeToggleButton>("GameModeToggleButton").op("OnClick", &GameModeToggleButton::OnClick);
  types.component<VersusPlayButton>("VersusPlayButton").op("OnClick", &VersusPlayButton::OnClick);
  types.component<MainMenuButton>("MainMenuButton").op("OnClick", &MainMenuButton::OnClick);
  types.component<FightOptionsButton>("FightOptionsButton")
      .op("OnClick", &FightOptionsButton::OnClick)
      .op("UpdateSprite", &FightOptionsButton::UpdateSprite);
  // FightOptions is a data asset and FightOptionsButton just above is a component, so despite the
  // close names neither can stand in for the other.
  types.dataAsset<FightOptions>("FightOptions");
}

}  // namespace game
