/*
 * Fills the shared type registry with the body, the concrete colliders and joints, and the
 * material, each under a string equal to its class name. Renaming a class does not change that
 * string, which has to stay as it is for existing content to resolve.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void registerPhysicsTypes() {
  TypeRegistry& types = typeRegistry();
  types.component<Rigidbody>("Rigidbody");
  types.component<CircleCollider>("CircleCollider");
  types.component<BoxCollider>("BoxCollider");
  types.component<CapsuleCollider>("CapsuleCollider");
  types.component<PolygonCollider>("PolygonCollider");
  types.component<EdgeCollider>("EdgeCollider");
  types.component<HingeJoint>("HingeJoint");
  types.component<DistanceJoint>("DistanceJoint");
  types.component<FixedJoint>("FixedJoint");
  types.dataAsset<PhysicsMaterial>("PhysicsMaterial");
}

}  // namespace engine
