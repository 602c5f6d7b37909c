#pragma once
// Keeps the fight in view. Beside the scene's camera, whose placement and size
// as authored are the arena's framing: it holds that framing while every
// fighter shows inside it with the settings' margins, and otherwise widens and
// moves the view no more than needed, eased on real time, never past the
// backdrop. A knockout shakes the view by the blow's strength and eases it in
// towards the blow through the slow motion; the next round eases it back.
// Presentation only: it moves the camera and reads placements and speeds.
// Others direct it through CameraDirection (game/core/camera_direction.h).

#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/draw/camera.h"
#include "engine/draw/sprite.h"
#include "game/core/camera_framing.h"
#include "game/core/fight_camera_settings.h"

namespace game {

class Arena;
class Character;

class FightCamera : public engine::Component {
public:
  engine::AssetRef<FightCameraSettings> settings;
  engine::Ref<engine::Sprite> backdrop;  // the view never shows past its picture

  void fields(engine::FieldVisitor& v) override { v("settings", settings)("backdrop", backdrop); }

  const CameraFraming& authoredFraming() const { return authored_; }

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

private:
  struct Knockout {
    bool active = false;
    bool blowRead = false;  // the striker throws the head just after the knockout is raised
    engine::Ref<Character> victim;
    engine::Vec2 at;        // where the blow landed
  };

  void onKnockedOut(Character& victim);
  // One box around every fighter's drawn parts, and one around where they are
  // heading; false when none shows.
  bool fightersBox(engine::Bounds& box, engine::Bounds& ahead);
  void snapToAuthored();
  engine::Bounds limits() const;
  CameraFraming followTarget(const engine::Bounds& fighters, float aspect, const engine::Bounds& bounds) const;
  engine::Vec2 shakeOffset() const;
  void place(CameraFraming view);

  engine::Camera* camera_ = nullptr;
  CameraFraming authored_;
  CameraFraming current_;  // eased, before the shake
  Knockout knockout_;
  bool easingBack_ = false;  // after a knockout, back to the fight at the knockout's pace
  float shakeAmplitude_ = 0;
  double shakeStarted_ = 0;  // real clock
  float cameraDepth_ = -10;
  // The fighters' pictures, listed once per arena: a walk of every part each frame costs a simulated match dearly.
  struct FighterParts {
    engine::Ref<Character> fighter;
    std::size_t end;  // its pictures are fighterParts_ up to here
  };
  engine::Ref<Arena> partsOf_;
  std::vector<FighterParts> fighters_;
  std::vector<engine::Ref<engine::Sprite>> fighterParts_;
};

}  // namespace game
