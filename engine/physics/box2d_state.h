#pragma once
// Box2D's side of the physics components. Private to engine/physics/*.cpp
// (and the physics benchmark, which copies the Box2D world): no other header
// may see a Box2D type.

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct PhysicsWorldState;

// A Rigidbody looked up once and kept between steps. It is looked up again
// when a body came into or left the physics world, when the chain of parents
// of the object it was looked up from changed, and when the one found was
// destroyed (seen through its handle: no checked cast per step).
class BodyLookup {
public:
  template <class Find>
  Rigidbody* get(std::uint64_t bodyChanges, const Transform& from, Find&& find) {
    const bool gone = found_ && !alive_->object;
    if (!made_ || gone || bodyChanges != bodyChanges_ || from.parentChanges() != parentChanges_) {
      found_ = find();
      alive_ = found_ ? found_->handle() : nullptr;
      bodyChanges_ = bodyChanges;
      parentChanges_ = from.parentChanges();
      made_ = true;
    }
    return found_;
  }
  void forget() { made_ = false; }

private:
  Rigidbody* found_ = nullptr;
  std::shared_ptr<ObjectHandle> alive_;
  std::uint64_t bodyChanges_ = 0;
  unsigned parentChanges_ = 0;
  bool made_ = false;
};

struct BodyState {
  PhysicsWorldState* physics = nullptr;  // set while the body exists
  b2Body* body = nullptr;
  // Depth of the object in its tree, for writing parents first; worked out
  // again when its chain of parents changes.
  int depth = 0;
  unsigned depthAtParentChanges = ~0u;
  // The object's world placement as the physics last left it; any other pose
  // was set by code. Its pose is read from it only when the object changed since.
  Placement placed;
  // The transform's change count when that pose was read: unchanged, the pose still holds.
  std::uint64_t placedChanges = ~std::uint64_t{0};
  std::optional<Vec2> targetPosition;  // movePosition / moveRotation, for the next step
  std::optional<float> targetRotation;
  bool restoreLinear = false, restoreAngular = false;
  b2Vec2 linearBeforeMove{0, 0};
  float angularBeforeMove = 0;
  // Continuous force and torque given for the next step (Box2D does not report them).
  b2Vec2 pendingForce{0, 0};
  float pendingTorque = 0;
  bool reportedNoPhysics = false;
};

struct ColliderState {
  Collider* owner = nullptr;
  PhysicsWorldState* physics = nullptr;  // set while registered (enabled on an active object)
  std::weak_ptr<PhysicsWorldState> ignoring;  // where pairs with this collider are ignored
  // The colliders it is ignoring there (the world's map keeps their handles):
  // Box2D asks about every overlapping pair each time a shape moves, and a
  // short flat list answers sooner than the map.
  std::vector<ObjectHandle*> ignoredWith;
  b2Body* body = nullptr;                // what the fixtures sit on
  Rigidbody* rigidbody = nullptr;        // null when on its own static body
  BodyLookup attached;                   // attachedRigidbody(), kept
  bool ownBody = false;
  bool dirty = true;
  bool remake = false;  // what the fixtures carry besides their shape changed: they are made anew
  // The collider object in the body's frame, and its pieces, when the fixtures were made or last reshaped.
  Placement builtRelative;
  std::vector<ShapePiece> builtPieces;
  std::vector<b2Fixture*> fixtures;
  std::vector<b2MassData> fixtureMasses;  // each fixture's at density 1, for its body's mass
  // The change counts of the collider's transform and of its body's when a sync
  // last found the shape in place: unchanged, the next sync has nothing to do.
  std::uint64_t syncedChanges = ~std::uint64_t{0};
  std::uint64_t syncedFrameChanges = ~std::uint64_t{0};

  // Drops every tie to Box2D (the fixtures are gone or going); the shape is built anew when needed.
  void forgetFixtures() {
    fixtures.clear();
    fixtureMasses.clear();
    body = nullptr;
    rigidbody = nullptr;
    ownBody = false;
    dirty = true;
  }
};

struct JointState {
  PhysicsWorldState* physics = nullptr;  // set while registered
  b2Joint* joint = nullptr;
  bool mirrored = false;  // the own object was mirrored when the joint was made
  // The connected body the joint was last made with: once that body is
  // destroyed the joint stays down instead of falling back to the world.
  std::shared_ptr<ObjectHandle> lastConnected;
  BodyLookup own;  // the Rigidbody on the joint's object, kept
  // connectedBody() as last read, kept while the reference names the same object.
  Object* connectedObject = nullptr;
  Rigidbody* connected = nullptr;

  Rigidbody* connectedBody(const Joint& joint);
  void forgetLookUps() {
    own.forget();
    connectedObject = nullptr;
    connected = nullptr;
  }

  // Makes the Box2D joint now; `referenceAngle` overrides the measured one.
  static void create(PhysicsWorldState& physics, Joint& joint, b2Body* own, b2Body* connected,
                     std::optional<float> referenceAngle);
};

using HandlePair = std::pair<ObjectHandle*, ObjectHandle*>;

inline HandlePair orderedPair(const Object& a, const Object& b) {
  ObjectHandle* x = a.handle().get();
  ObjectHandle* y = b.handle().get();
  return x < y ? HandlePair{x, y} : HandlePair{y, x};
}

struct PhysicsWorldState : b2ContactFilter, b2ContactListener, b2DestructionListener {
  PhysicsWorldState();
  ~PhysicsWorldState() override;

  b2World b2world;
  b2Body* ground = nullptr;  // joints without a connected body hold on to it
  std::uint64_t bodyChanges = 0;  // goes up whenever a body is made or taken down

  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<Joint*> joints;

  // Kept by collider identity; the handles keep the keys from being reused.
  // A collider's pairs go when it is destroyed.
  std::map<HandlePair, std::pair<std::shared_ptr<ObjectHandle>, std::shared_ptr<ObjectHandle>>> ignored;
  // Touching fixture contacts per collider pair involving a trigger, so a
  // collider made of several pieces enters once.
  std::map<HandlePair, int> triggerContacts;
  std::vector<std::pair<std::shared_ptr<ObjectHandle>, std::shared_ptr<ObjectHandle>>> triggerEntries;

  void forgetIgnored(const Collider& destroyed);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
};

// ---- shared by the physics sources ----

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline ColliderState* colliderOf(b2Fixture* f) {
  return reinterpret_cast<ColliderState*>(f->GetUserData().pointer);
}

// Box2D wakes what touched a removed shape, but not what a moved or new shape
// now touches or overlaps: a trigger switched on under a resting fighter must
// still see it, and a platform moved away must not leave things floating.
inline void wakeTouching(b2Body* body) {
  body->SetAwake(true);
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}
void wakeOverlapping(b2World& world, b2Body* body);  // collider.cpp

// A body put somewhere by code jumps there.
inline void teleport(b2World& world, b2Body* body, b2Vec2 position, float radians) {
  wakeTouching(body);
  body->SetTransform(position, radians);
  wakeOverlapping(world, body);
}

// The angle (radians) nearest `current` that shows as `degrees`: joint angles
// count whole turns, so a body must not unwind.
inline float nearestAngle(float current, float degrees) {
  return current + normalizeAngle(degrees - current * RadToDeg) * DegToRad;
}

// An object's world position and rotation.
struct Pose {
  Vec2 position;
  float rotation = 0;
};
inline Pose poseOf(const Transform& t) { return {t.position().xy(), t.rotation()}; }
inline Pose poseOf(const Placement& p) { return {{p.tx, p.ty}, p.rotationDeg()}; }  // as a transform reads it

// A collider's own material wins, then its body's.
inline const PhysicsMaterial& materialFor(const PhysicsMaterial* collider, const PhysicsMaterial* body) {
  static const PhysicsMaterial defaults;
  return collider ? *collider : body ? *body : defaults;
}

// rigidbody.cpp
void createBody(PhysicsWorldState& physics, Rigidbody& rb);
void destroyBody(Rigidbody& rb);
void applyMass(Rigidbody& rb);

// collider.cpp
void registerCollider(PhysicsWorldState& physics, Collider& c);
void unregisterCollider(Collider& c);
void syncCollider(PhysicsWorldState& physics, Collider& c);
void clearFixtures(Collider& c);

// joints.cpp
void syncJoint(PhysicsWorldState& physics, Joint& j);
void destroyJoint(Joint& j);

}  // namespace engine
