#pragma once
// The fighter's moves: walking, splitting the legs, punches, head-butts and
// arm-breaks, turned into timed pushes on the main body, a walking force each
// physics step, drive and collider changes, and animation parameters. Clip
// events arm and disarm the striking parts through the switches.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"

namespace game {

class BodyForceController;
class Character;
class CharacterLimbs;

class CharacterMovement : public engine::Component {
public:
  static constexpr const char* HorizontalFloat = "HorizontalFloat";
  static constexpr const char* LastMoveDirectionFloat = "LastMoveDirectionFloat";
  static constexpr const char* TimeSinceStoppedMovingFloat = "TimeSinceStoppedMovingFloat";
  static constexpr const char* SplitBool = "SplitBool";
  static constexpr const char* HasPunchedBool = "HasPunchedBool";
  static constexpr const char* HeadbuttTrigger = "HeadbuttTrigger";
  static constexpr const char* ArmbreakerTrigger = "ArmbreakerTrigger";
  static constexpr const char* ReviveTrigger = "ReviveTrigger";
  static constexpr float PunchForce = 3300;
  static constexpr float PunchForceDuration = 0.2f;
  static constexpr float PunchDelay = 0.4f;
  static constexpr float SplitCooldown = 0.8f;
  static constexpr float SplitUpForce = 9300;
  static constexpr float SplitDownForce = 11000;
  static constexpr float SplitForwardForce = 1000;
  static constexpr float WalkBackwardUpForce = 2000;
  static constexpr float SplitLowerLegsJointForce = 1000;
  static constexpr float ArmbreakerBackwardForce = 12000;  // declared with the moves; no move applies it

  Character* character = nullptr;
  engine::Animator* animator = nullptr;
  CharacterLimbs* limbs = nullptr;
  float movementVelocity = 0;  // walking force gain of the current walk
  float horizontal = 0;        // last walking direction in the fighter's frame
  engine::Rigidbody* characterRigidbody = nullptr;
  engine::Ref<BodyForceController> rigidbodyController;
  bool IsSplitting = false;
  bool IsMoving = false;
  bool IsHeadbutting = false;
  bool IsArmBreaking = false;
  std::vector<float> startLowerLegsJointForce;
  float timeStoppedMoving = 0;  // scaled clock at the last stop
  float lastTimeSplit = 0;      // real clock at the last split start
  engine::Event<> OnActivateWeapon;
  engine::Event<> OnDeactivateWeapon;

  // Commands (screen direction: +1 towards the right edge).
  void Move(float screenDirection);
  void StopMoving();
  void Split();
  void Unsplit();
  void Headbutt();
  void Armbreaker();
  void StopHeadbutt() { IsHeadbutting = false; }
  void StopArmbreaker() { IsArmBreaking = false; }
  // Every striking part off at once: hands, head-butt zone and weapon.
  void Disarm();

  // Switches for the clips.
  void Punch();
  void ActivateLeftHand() { setHand(true, true); }
  void DeactivateLeftHand() { setHand(true, false); }
  void ActivateRightHand() { setHand(false, true); }
  void DeactivateRightHand() { setHand(false, false); }
  void ActivateHeadKnockout() { setHeadKnockout(true); }
  void DeactivateHeadKnockout() { setHeadKnockout(false); }
  void ActivateWeapon() {
    if (canStrike()) OnActivateWeapon.raise();
  }
  void DeactivateWeapon() { OnDeactivateWeapon.raise(); }
  void throwWeapon();

  // The guard: every shield under the fighter, raised or lowered.
  void Block() { setShields(true); }
  void Unblock() { setShields(false); }
  void OnStartedMoving(float direction);

  // The signed horizontal scale: the fighter's size, negative when it faces left.
  float Scale() const;

protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

private:
  bool canStrike() const;
  void push(engine::Vec2 force, float duration, float delay);
  void setHand(bool left, bool active);
  void setHeadKnockout(bool active);
  void setShields(bool active);
  void setLowerLegsDrive(const std::vector<float>& gains);

  // The animator's parameters, found once when this wakes.
  struct AnimatorParameters {
    engine::Animator::ParameterId horizontal, lastMoveDirection, timeSinceStoppedMoving, split, hasPunched, headbutt,
        armbreaker;
  };
  AnimatorParameters parameters_;
};

}  // namespace game
