#pragma once
// Describes a limb's bone for the editor display: a line along the limb's up
// direction through the middle of its picture.

#include "engine/core/component.h"
#include "engine/draw/sprite.h"

namespace game {

class ActiveRagdoll2DBone : public engine::Component {
public:
  engine::Ref<engine::Sprite> spriteRenderer;

  engine::Vec2 StartPoint() const;
  engine::Vec2 EndPoint() const;
  float Length() const;  // the picture's own height

protected:
  void onEnable() override { spriteRenderer = getComponent<engine::Sprite>(); }
};

// Turns an object and its descendants into a chain of hinges, each hanging
// from the one before; the first hangs from the world. Run while authoring;
// the list it makes is stored with the template.
class JointCreator : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> allbones;

  void fields(engine::FieldVisitor& v) override { v("allbones", allbones); }

  void CreateJoints();
};

}  // namespace game
