#pragma once
// A rigid body of the physics world, placed where its object is. It joins the
// world when enabled on an active object and leaves it when disabled or
// deactivated; the object follows the body after every physics step.

#include <memory>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

template <>
struct EnumNames<BodyType> {
  static constexpr std::string_view typeName = "BodyType";
  static constexpr std::array<std::string_view, 3> names{"Dynamic", "Kinematic", "Static"};
};

struct BodyState;  // the physics engine's side, hidden

class Rigidbody : public Component {
public:
  Rigidbody();
  ~Rigidbody() override;

  void fields(FieldVisitor& v) override {
    v("bodyType", bodyType_)("mass", mass_)("drag", drag_)("angularDrag", angularDrag_)("gravityScale", gravityScale_)(
        "freezeRotation", freezeRotation_)("material", material_);
  }

  BodyType bodyType() const { return bodyType_; }
  void setBodyType(BodyType type);
  float mass() const { return mass_; }
  void setMass(float mass);  // set explicitly; the shapes only spread it
  float drag() const { return drag_; }  // linear damping
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  PhysicsMaterial* material() const { return material_.get(); }
  void setMaterial(PhysicsMaterial* material);

  // In the physics world now (enabled on an active object, in a world with physics).
  bool isSimulated() const;

  Vec2 position() const;  // world position of the body's origin (its object)
  float rotation() const;  // degrees
  Vec2 worldCenterOfMass() const;
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);

  // A continuous force acts during the next physics step (the solver scales
  // it by the step length); an impulse changes the velocity at once.
  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(float torque, ForceMode mode = ForceMode::Force);
  // Drives the body to this pose over the next step, then lets it go on as it was.
  void movePosition(Vec2 position);
  void moveRotation(float degrees);

  BodyState& state() const { return *state_; }  // for the physics layer

protected:
  void onEnable() override;
  void onDisable() override;

private:
  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  AssetRef<PhysicsMaterial> material_;
  std::unique_ptr<BodyState> state_;
};

}  // namespace engine
