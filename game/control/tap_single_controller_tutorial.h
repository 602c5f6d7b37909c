#pragma once
// The tutorial's scripted driver of the player's fighter: it shows the move
// the tutorial's flags name (walk forward, walk back, head-butt, arm-break,
// split) and ignores the player's steering; a new touch only leaves the tap
// effect where it came down.

#include "engine/assets/object_assets.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/draw/camera.h"
#include "game/fighter/custom_character_controller.h"

namespace game {

class TapSingleControllerTutorial : public CustomCharacterController {
public:
  // Which move is being shown, shared by the tutorial's scripts in one world.
  struct Flags {
    bool ischeckpunch = false;
    bool ischeckBlock = false;
    bool ischeckHeadbutt = false;
    bool ischeckArmbreaker = false;
    bool ischeckSplit = false;
  };
  static Flags& flags(engine::World& world) { return world.service<Flags>(); }

  engine::Ref<engine::Camera> cam;
  int lastTouchCount = 0;
  float lastTimeTappedLeft = 0;
  float lastTimeTappedRight = 0;
  engine::AssetRef<engine::Template> tapEffect;

  void fields(engine::FieldVisitor& v) override { v("tapEffect", tapEffect); }

protected:
  void awake() override;
  void update() override;

private:
  void spawnTapEffect(engine::Vec2 screenPosition);
};

}  // namespace game
