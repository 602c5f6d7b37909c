#pragma once
// The deciding blow as the player sees it: a flash at the blow and over the
// whole screen, as bright as the blow was hard, then the "K.O." caption
// popping in, which stays until the next round starts or the fight's screen
// goes, stepping aside while the replay shows (the replay has its own mark). Everything runs on real time, so the hit-stop and the slow motion
// neither freeze nor stretch it.

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "game/fighter/knockout_cause.h"

namespace game {

class Character;

// How hard each kind of knockout lands, 1 a plain blow; 0 shows no flash.
struct BlowStrengths {
  float jab = 1, headbutt = 1, armbreak = 1, weapon = 1, thrownBlade = 1, ringOut = 0, other = 0;

  void fields(engine::FieldVisitor& v) {
    v("jab", jab)("headbutt", headbutt)("armbreak", armbreak)("weapon", weapon)("thrownBlade", thrownBlade)(
        "ringOut", ringOut)("other", other);
  }
  float of(KnockoutCause cause) const;
};

class KnockoutMoment : public engine::Component {
public:
  engine::Ref<engine::GameObject> caption;
  engine::Ref<engine::UiImage> screenFlash;     // a full-screen image, its colour the flash's
  engine::AssetRef<engine::Template> blowFlash;  // a world sprite put at the blow
  BlowStrengths blowStrengths;
  float screenFlashAlpha = 0.5f;  // at a blow of strength 1
  float flashSeconds = 0.2f;      // real seconds both flashes fade over
  float blowFlashSize = 1;        // scale of the blow's sprite at strength 1
  float blowFlashGrowth = 1.5f;   // how much wider it ends than it starts
  float captionDelay = 0;         // real seconds from the blow
  float captionPopSeconds = 0.25f;
  float captionPopScale = 2;      // the size the caption pops in from

  void fields(engine::FieldVisitor& v) override {
    v("caption", caption)("screenFlash", screenFlash)("blowFlash", blowFlash)("blowStrengths", blowStrengths)(
        "screenFlashAlpha", screenFlashAlpha)("flashSeconds", flashSeconds)("blowFlashSize", blowFlashSize)(
        "blowFlashGrowth", blowFlashGrowth)("captionDelay", captionDelay)("captionPopSeconds", captionPopSeconds)(
        "captionPopScale", captionPopScale);
  }

protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

private:
  void OnRoundKnockout(Character& knockedOut);
  engine::Routine flash(engine::Vec2 blow, float strength);
  engine::Routine showCaption();
  void hide();

  engine::Ref<engine::GameObject> blowFlashCopy_;
  bool captionUp_ = false;  // popped in for this round
};

}  // namespace game
