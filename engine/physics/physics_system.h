#pragma once
// The physics world of a scene: steps Box2D at the fixed step (gravity
// (0, -9.81), 8 velocity and 3 position iterations), keeps bodies and objects
// in step, filters contacts and reports trigger entry to both objects.

#include <memory>

#include "engine/core/world.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsWorldState;  // Box2D, hidden

class PhysicsSystem : public FrameSystem {
public:
  explicit PhysicsSystem(World& world);  // adds itself to the world's systems
  ~PhysicsSystem() override;             // and removes itself
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The physics of a world, or null when it has none.
  static PhysicsSystem* of(const World& world);

  void physicsStep(World& world, double step) override;

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // Contacts between these two colliders are ignored (or no longer ignored).
  void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool isIgnoringCollision(const Collider& a, const Collider& b) const;

  PhysicsWorldState& state() const { return *state_; }  // for the physics layer

private:
  World& world_;
  std::shared_ptr<PhysicsWorldState> state_;  // colliders with ignored pairs watch it
};

}  // namespace engine
