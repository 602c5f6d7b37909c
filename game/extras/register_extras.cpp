#include "game/extras/register_extras.h"

#include "engine/core/type_registry.h"
#include "game/extras/animation_switches.h"
#include "game/extras/canva_setting.h"
#include "game/extras/endless_motions.h"
#include "game/extras/jail_animate.h"
#include "game/extras/letme_try_scripts.h"
#include "game/extras/self_destroyers.h"
#include "game/extras/shaking_effect.h"
#include "game/extras/tutorial_fight.h"
#include "game/extras/tutorial_panel_script.h"
#include "game/extras/tween_move_helper.h"
#include "game/extras/tween_scale_helper.h"

namespace game {

void registerExtrasTypes(engine::TypeRegistry& types) {
  types.component<TutorialPanelScript>("TutorialPanelScript").op("rightleftMovesfun", &TutorialPanelScript::rightleftMovesfun);
  types.component<LetmeTryScripts>("LetmeTryScripts")
      .op("controllsworkoff", &LetmeTryScripts::controllsworkoff)
      .op("home", &LetmeTryScripts::home);
  types.component<TutorialFight>("TutorialFight");
  types.component<TweenMoveHelper>("TweenMoveHelper").op("PlayTween", &TweenMoveHelper::PlayTween);
  types.component<TweenScaleHelper>("TweenScaleHelper").op("PlayTween", &TweenScaleHelper::PlayTween);
  types.component<ShakingEffect>("ShakingEffect").op("shek", &ShakingEffect::shek);
  types.component<JailAnimate>("JailAnimate").op("offImage", &JailAnimate::offImage);
  types.component<OnAnimationUFO>("OnAnimationUFO");
  types.component<StopAnimatio>("StopAnimatio").op("stopAnima", &StopAnimatio::stopAnima);
  types.component<fly>("fly");
  types.component<DestroyStarParticles>("DestroyStarParticles");
  types.component<DestroySelf>("DestroySelf");
  types.component<BillBoard>("BillBoard");
  types.component<New_UVScroller>("New_UVScroller");
  types.component<disc_rotate>("disc_rotate");
  types.component<CanvaSetting>("CanvaSetting")
      .op("Rateus", &CanvaSetting::Rateus)
      .op("MoreGames", &CanvaSetting::MoreGames)
      .op("PrivacyPolicy", &CanvaSetting::PrivacyPolicy);
}

}  // namespace game
