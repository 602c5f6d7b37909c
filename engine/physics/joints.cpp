#include "engine/physics/joints.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_state.h"

namespace engine {

namespace {

// Null before the joint is made or when it is of another kind, so setters can store their field
// and skip the live update; creation then reads the field.
b2RevoluteJoint* revoluteOf(const Joint& j) {
  b2Joint* made = j.state().joint;
  return made && made->GetType() == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(made) : nullptr;
}

b2DistanceJoint* distanceOf(const Joint& j) {
  b2Joint* made = j.state().joint;
  return made && made->GetType() == e_distanceJoint ? static_cast<b2DistanceJoint*>(made) : nullptr;
}

// Box2D's limits in radians. A mirrored hinge bends the other way in Box2D's
// terms, so its range turns round: [lower, upper] acts as [-upper, -lower].
std::pair<float, float> hingeLimits(float lower, float upper, bool mirrored) {
  const float lo = std::min(lower, upper), hi = std::max(lower, upper);
  // Negating swaps the order: limits of -10 and 45 degrees become -45 and 10, so the first stays
  // the lower one.
  if (mirrored) return {-hi * DegToRad, -lo * DegToRad};
  return {lo * DegToRad, hi * DegToRad};
}

float mirrorSign(const Joint& j) { return j.state().mirrored ? -1.0f : 1.0f; }

std::optional<float> referenceAngleOf(const b2Joint* made) {
  if (made->GetType() == e_revoluteJoint) return static_cast<const b2RevoluteJoint*>(made)->GetReferenceAngle();
  if (made->GetType() == e_weldJoint) return static_cast<const b2WeldJoint*>(made)->GetReferenceAngle();
  return std::nullopt;
}

void setDistanceLimits(b2DistanceJoint& d, float length, bool maxOnly) {
  // Box2D clamps each limit against the other: open the range first.
  d.SetLength(length);
  // Going from a fixed length of 2 to 5, setting the minimum first would clamp it to the old
  // maximum of 2.
  d.SetMinLength(0);
  d.SetMaxLength(length);
  if (!maxOnly) d.SetMinLength(length);
  d.GetBodyA()->SetAwake(true);
  d.GetBodyB()->SetAwake(true);
}

}  // namespace

// ---------------------------------------------------------------- Box2D side

void JointState::create(PhysicsWorldState& physics, Joint& j, b2Body* own, b2Body* connected,
                        std::optional<float> referenceAngle) {
  JointState& s = j.state();
  Rigidbody* other = j.connectedBody();
  const Placement ownPlacement = j.transform().worldPlacement();
  s.mirrored = ownPlacement.determinant() < 0;
  const Vec2 anchor = ownPlacement.applyToPoint(j.anchor_);
  Vec2 connectedAnchor;
  if (j.autoConfigureConnectedAnchor_) {
    connectedAnchor = anchor;
    j.connectedAnchor_ = other ? other->transform().inverseTransformPoint(anchor) : anchor;
  } else {
    connectedAnchor = other ? other->transform().transformPoint(j.connectedAnchor_) : j.connectedAnchor_;
  }
  const b2Vec2 localA = own->GetLocalPoint(toB2(anchor));
  const b2Vec2 localB = connected->GetLocalPoint(toB2(connectedAnchor));
  const float measuredReference = connected->GetAngle() - own->GetAngle();

  // What every kind of joint sets; only hinges and welds keep a rest angle.
  auto finish = [&](auto& def) {
    def.localAnchorA = localA;
    def.localAnchorB = localB;
    if constexpr (requires { def.referenceAngle; }) def.referenceAngle = referenceAngle.value_or(measuredReference);
    def.bodyA = own;
    def.bodyB = connected;
    def.collideConnected = j.enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    s.joint = physics.b2world.CreateJoint(&def);
  };
  switch (j.kind()) {
    case Joint::Kind::Hinge: {
      auto& hinge = static_cast<HingeJoint&>(j);
      b2RevoluteJointDef def;
      def.enableLimit = hinge.useLimits();
      std::tie(def.lowerAngle, def.upperAngle) = hingeLimits(hinge.lowerAngle(), hinge.upperAngle(), s.mirrored);
      def.enableMotor = hinge.useMotor();
      def.motorSpeed = mirrorSign(j) * hinge.motorSpeed() * DegToRad;
      def.maxMotorTorque = hinge.maxMotorTorque();
      finish(def);
      break;
    }
    case Joint::Kind::Distance: {
      auto& distance = static_cast<DistanceJoint&>(j);
      if (distance.autoConfigureDistance_) distance.distance_ = Vec2::distance(anchor, connectedAnchor);
      b2DistanceJointDef def;
      def.length = distance.distance_;
      def.maxLength = distance.distance_;
      def.minLength = distance.maxDistanceOnly_ ? 0.0f : distance.distance_;
      finish(def);
      break;
    }
    case Joint::Kind::Fixed: {
      b2WeldJointDef def;
      finish(def);
      break;
    }
  }
  s.lastConnected = other ? other->handle() : nullptr;
}

// The typed lookup is repeated only when the referenced object differs from the one seen last.
Rigidbody* JointState::connectedBody(const Joint& j) {
  if (Object* o = j.connectedBody_.object(); o != connectedObject) {
    connectedObject = o;
    connected = j.connectedBody();
  }
  return connected;
}

void destroyJoint(Joint& j) {
  JointState& s = j.state();
  if (!s.joint) return;
  s.physics->b2world.DestroyJoint(s.joint);
  s.joint = nullptr;
}

namespace {

// The physics pointer is cleared last, since destroying the joint and leaving the list both need
// it. A second call, such as the destructor after onDisable, returns early.
void unregisterJoint(Joint& j) {
  JointState& s = j.state();
  if (!s.physics) return;
  destroyJoint(j);
  std::erase(s.physics->joints, &j);
  s.physics = nullptr;
}

}  // namespace

void syncJoint(PhysicsWorldState& physics, Joint& j) {
  JointState& s = j.state();
  Rigidbody* own = s.own.get(physics.bodyChanges, j.transform(), [&] { return j.getComponent<Rigidbody>(); });
  Rigidbody* other = s.connectedBody(j);
  // A body counts only if it is in this same physics world; otherwise the joint is taken down and
  // tried again at each step.
  b2Body* a = own && own->state().physics == &physics ? own->state().body : nullptr;
  b2Body* b = nullptr;
  if (other) {
    b = other->state().physics == &physics ? other->state().body : nullptr;
  } else if (!s.lastConnected || s.lastConnected->object) {
    b = physics.ground;  // a connected body that was destroyed does not turn into the world
  }
  const bool mirrored = j.transform().worldPlacement().determinant() < 0;
  if (s.joint) {
    if (a && b && s.joint->GetBodyA() == a && s.joint->GetBodyB() == b) {
      if (mirrored == s.mirrored) return;
      // The own object was turned round: the joint is made again in the
      // mirrored pose, its rest angle mirrored too.
      std::optional<float> reference = referenceAngleOf(s.joint);
      // A rest angle of 30 degrees becomes -30. Measuring it anew instead would make the current
      // bend the new zero and shift the hinge's limits.
      if (reference) reference = -*reference;
      destroyJoint(j);
      JointState::create(physics, j, a, b, reference);
      return;
    }
    destroyJoint(j);
  }
  // Box2D does not allow a joint from a body to itself. With no reference passed, the rest angle
  // is measured from the bodies as they stand now.
  if (a && b && a != b) JointState::create(physics, j, a, b, std::nullopt);
}

// ---------------------------------------------------------------- Joint

Joint::Joint(Kind kind) : kind_(kind), state_(std::make_unique<JointState>()) {}

Joint::~Joint() { unregisterJoint(*this); }

void Joint::onEnable() {
  // Made at the next physics step, once both bodies are in the world.
  if (PhysicsSystem* physics = PhysicsSystem::of(world())) {
    state_->physics = &physics->state();
    state_->forgetLookUps();
    physics->state().joints.push_back(this);
  }
}

void Joint::onDisable() { unregisterJoint(*this); }

// For a hinge or weld the rebuilt joint also takes a new rest angle, so a hinge's angle counts
// from the pose at that step.
void Joint::settingsChanged() { destroyJoint(*this); }  // made again at the next step

void Joint::setConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  // Without this, setting null after the old body was destroyed would leave the joint unmade
  // instead of tying it to the world.
  state_->lastConnected.reset();
  state_->forgetLookUps();
  settingsChanged();
}

void Joint::setAnchor(Vec2 anchor) {
  anchor_ = anchor;
  settingsChanged();
}

void Joint::setConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  autoConfigureConnectedAnchor_ = false;  // a set anchor must not be worked out again
  settingsChanged();
}

bool Joint::isCreated() const { return state_->joint != nullptr; }

// ---------------------------------------------------------------- HingeJoint

void HingeJoint::setUseLimits(bool use) {
  useLimits_ = use;
  if (b2RevoluteJoint* r = revoluteOf(*this)) r->EnableLimit(use);
}

void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
  lowerAngle_ = lowerDegrees;
  upperAngle_ = upperDegrees;
  if (b2RevoluteJoint* r = revoluteOf(*this)) {
    // Uses the mirroring the live joint was made with; if the object has turned since, syncJoint
    // rebuilds the joint with the limits stored above.
    const auto [lo, hi] = hingeLimits(lowerDegrees, upperDegrees, state().mirrored);
    r->SetLimits(lo, hi);
  }
}

void HingeJoint::setMotor(bool use, float speedDegreesPerSecond, float maxTorque) {
  useMotor_ = use;
  motorSpeed_ = speedDegreesPerSecond;
  maxMotorTorque_ = maxTorque;
  if (b2RevoluteJoint* r = revoluteOf(*this)) {
    r->EnableMotor(use);
    r->SetMotorSpeed(mirrorSign(*this) * speedDegreesPerSecond * DegToRad);
    r->SetMaxMotorTorque(maxTorque);
  }
}

float HingeJoint::jointAngle() const {
  const b2RevoluteJoint* r = revoluteOf(*this);
  return r ? mirrorSign(*this) * r->GetJointAngle() * RadToDeg : 0.0f;
}

// ---------------------------------------------------------------- DistanceJoint

void DistanceJoint::setDistance(float distance) {
  distance_ = distance;
  autoConfigureDistance_ = false;  // a set distance must not be measured again
  if (b2DistanceJoint* d = distanceOf(*this)) setDistanceLimits(*d, distance, maxDistanceOnly_);
}

}  // namespace engine
