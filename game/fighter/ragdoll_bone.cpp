/*
 * Works out a bone's ends by going half the picture's height up and down from its middle, and
 * links a tree of objects with hinges in the order it visits them.
 */
#include "game/fighter/ragdoll_bone.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/physics/joints.h"

namespace game {

namespace {

// Without a picture this is 0, so both ends fall on the centre and the length is 0.
float halfHeight(const engine::Sprite* sprite) {
  return sprite && sprite->picture ? sprite->picture->size.y / 2 : 0;
}

engine::Vec2 centre(const engine::Sprite* sprite, const engine::Transform& t) {
  if (!sprite) return t.position().xy();
  const engine::Bounds b = sprite->worldBounds();
  return (b.min + b.max) * 0.5f;
}

}  // namespace

engine::Vec2 ActiveRagdoll2DBone::StartPoint() const {
  return centre(spriteRenderer.get(), transform()) - transform().up() * halfHeight(spriteRenderer.get());
}

engine::Vec2 ActiveRagdoll2DBone::EndPoint() const {
  return centre(spriteRenderer.get(), transform()) + transform().up() * halfHeight(spriteRenderer.get());
}

float ActiveRagdoll2DBone::Length() const { return 2 * halfHeight(spriteRenderer.get()); }

void JointCreator::CreateJoints() {
  allbones.clear();
  // Depth first, parent before children. For a root with children A and B, where A has a child C,
  // the order is root, A, C, B, so B hangs from C. It is a std::function because the lambda calls
  // itself.
  std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& object) {
    allbones.emplace_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i));
  };
  collect(gameObject());
  engine::GameObject* previous = nullptr;
  for (auto& bone : allbones) {
    auto& hinge = bone->addComponent<engine::HingeJoint>();
    hinge.setConnectedBody(previous ? previous->getComponent<engine::Rigidbody>() : nullptr);
    previous = bone.get();
  }
}

}  // namespace game
