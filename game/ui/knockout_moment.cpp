#include "game/ui/knockout_moment.h"

#include "engine/draw/draw_replay.h"
#include "engine/draw/sprite.h"
#include "engine/ui/tween.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"
#include "game/fighter/character.h"

namespace game {

float BlowStrengths::of(KnockoutCause cause) const {
  switch (cause) {
    case KnockoutCause::Jab: return jab;
    case KnockoutCause::Headbutt: return headbutt;
    case KnockoutCause::Armbreak: return armbreak;
    case KnockoutCause::Weapon: return weapon;
    case KnockoutCause::ThrownBlade: return thrownBlade;
    case KnockoutCause::RingOut: return ringOut;
    case KnockoutCause::Other: return other;
  }
  return other;
}

void KnockoutMoment::onEnable() {
  MatchController::OnRoundKnockout(world()).subscribe(this, [this](Character& c) { OnRoundKnockout(c); });
  MatchController::OnRoundStarted(world()).subscribe(this, [this] { hide(); });
  LevelLoader::OnLevelBuilt(world()).subscribe(this, [this] { hide(); });
  hide();
}

void KnockoutMoment::onDisable() {
  MatchController::OnRoundKnockout(world()).unsubscribe(this);
  MatchController::OnRoundStarted(world()).unsubscribe(this);
  LevelLoader::OnLevelBuilt(world()).unsubscribe(this);
  hide();
}

void KnockoutMoment::update() {
  if (!captionUp_ || !caption) return;
  const engine::DrawReplay* replay = engine::DrawReplay::find(world());
  caption->setActive(!(replay && replay->isShowing()));
}

void KnockoutMoment::hide() {
  stopAllRoutines();
  captionUp_ = false;
  if (caption) caption->setActive(false);
  if (screenFlash) screenFlash->gameObject().setActive(false);
  if (engine::GameObject* copy = blowFlashCopy_.get()) world().destroy(*copy);
  blowFlashCopy_ = nullptr;
}

void KnockoutMoment::OnRoundKnockout(Character& knockedOut) {
  const MatchController* match = MatchController::instance(world());
  if (match && match->matchHasEnded) return;  // a knockout after the end counts for nothing
  hide();
  const engine::Vec3 blow = knockedOut.HeadPosition();
  const float strength = blowStrengths.of(knockedOut.LastKnockoutCause);
  if (strength > 0) startRoutine(flash(blow.xy(), strength));
  startRoutine(showCaption());
}

engine::Routine KnockoutMoment::flash(engine::Vec2 blow, float strength) {
  engine::Tweens& tweens = engine::Tweens::of(world());
  const engine::TweenOptions fading{.duration = flashSeconds, .ease = engine::Ease::OutQuad, .clock = engine::TweenClock::Real};
  if (engine::UiImage* image = screenFlash.get()) {
    image->color.a = screenFlashAlpha * strength;  // in this frame already: the fade starts with the next
    image->gameObject().setActive(true);
    tweens.fade(*image, screenFlashAlpha * strength, 0, [image](float a) { image->color.a = a; }, fading);
  }
  if (blowFlash) {
    engine::GameObject& copy = world().instantiate(blowFlash->root(), {blow.x, blow.y, 0}, 0);
    blowFlashCopy_ = &copy;
    const float size = blowFlashSize * strength;
    copy.transform().setLocalScale({size, size, 1});
    tweens.scale(copy, {size * blowFlashGrowth, size * blowFlashGrowth}, fading);
    if (engine::Sprite* sprite = copy.getComponent<engine::Sprite>()) {
      tweens.fade(*sprite, sprite->color.a, 0, [sprite](float a) { sprite->color.a = a; }, fading);
    }
  }
  co_await engine::WaitRealSeconds{flashSeconds};
  if (screenFlash) screenFlash->gameObject().setActive(false);
  if (engine::GameObject* copy = blowFlashCopy_.get()) world().destroy(*copy);
  blowFlashCopy_ = nullptr;
}

engine::Routine KnockoutMoment::showCaption() {
  if (captionDelay > 0) co_await engine::WaitRealSeconds{captionDelay};
  engine::GameObject* shown = caption.get();
  if (!shown) co_return;
  shown->transform().setLocalScale({1, 1, 1});
  shown->setActive(true);
  captionUp_ = true;
  engine::Tweens::of(world()).scale(*shown, {captionPopScale, captionPopScale},
                                   {.duration = captionPopSeconds, .ease = engine::Ease::OutBack,
                                    .clock = engine::TweenClock::Real, .from = true});
}

}  // namespace game
