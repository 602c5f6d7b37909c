#pragma once
// Joints between the Rigidbody of their own object and a connected body (or
// the world when there is none). A joint exists in the physics world while it
// is enabled and both bodies are simulated, and comes back when they do.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct JointState;  // the physics engine's side, hidden

class Joint : public Component {
public:
  // The closed set of joints, as Box2D has its joint types: the physics layer
  // makes each kind's joint by this, not by asking the class.
  enum class Kind { Hinge, Distance, Fixed };

  explicit Joint(Kind kind);
  ~Joint() override;

  Kind kind() const { return kind_; }

  void fields(FieldVisitor& v) override {
    v("connectedBody", connectedBody_)("enableCollision", enableCollision_)("anchor", anchor_)(
        "connectedAnchor", connectedAnchor_)("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
  }

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(Rigidbody* body);
  // In the own object's local space.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor);
  // In the connected object's local space (world space without a connected
  // body); worked out from `anchor` at creation when auto-configured.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 anchor);
  bool enableCollision() const { return enableCollision_; }

  bool isCreated() const;  // in the physics world now
  JointState& state() const { return *state_; }  // for the physics layer

protected:
  void onEnable() override;
  void onDisable() override;
  void settingsChanged();

private:
  friend struct JointState;  // the physics layer makes the Box2D joint from these fields

  Ref<Rigidbody> connectedBody_;
  bool enableCollision_ = false;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;
  Kind kind_;
  std::unique_ptr<JointState> state_;
};

// A hinge. Angles in degrees: the angle of the connected body relative to the
// own body, counted from their angle at creation, measured as seen in the
// world (so a mirrored fighter bends the other way and its limits turn with it).
class HingeJoint : public Joint {
public:
  HingeJoint() : Joint(Kind::Hinge) {}
  void fields(FieldVisitor& v) override {
    Joint::fields(v);
    v("useLimits", useLimits_)("lowerAngle", lowerAngle_)("upperAngle", upperAngle_)("useMotor", useMotor_)(
        "motorSpeed", motorSpeed_)("maxMotorTorque", maxMotorTorque_);
  }

  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use);
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }
  void setLimits(float lowerDegrees, float upperDegrees);
  bool useMotor() const { return useMotor_; }
  void setMotor(bool use, float speedDegreesPerSecond, float maxTorque);
  float motorSpeed() const { return motorSpeed_; }
  float maxMotorTorque() const { return maxMotorTorque_; }
  float jointAngle() const;  // degrees, 0 before the joint exists

private:
  bool useLimits_ = false;
  float lowerAngle_ = 0;
  float upperAngle_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
};

// Keeps the anchors at a fixed distance (or at most that distance).
class DistanceJoint : public Joint {
public:
  DistanceJoint() : Joint(Kind::Distance) {}
  void fields(FieldVisitor& v) override {
    Joint::fields(v);
    v("distance", distance_)("autoConfigureDistance", autoConfigureDistance_)("maxDistanceOnly", maxDistanceOnly_);
  }
  float distance() const { return distance_; }
  void setDistance(float distance);

private:
  friend struct JointState;

  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

// Welds the two bodies in their placement at creation.
class FixedJoint : public Joint {
public:
  FixedJoint() : Joint(Kind::Fixed) {}
};

}  // namespace engine
