#pragma once
// Headwear that absorbs blows: each blow that touches it takes one part off
// and stops there, until none is left. Whole again when its wearer revives.
// It rides on the head through a fixed joint of its own.

#include <vector>

#include "engine/core/component.h"
#include "engine/draw/sprite.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "game/effects/sound.h"

namespace game {

class Character;

// A piece of a helmet's picture that comes off.
class HelmetPart : public engine::Component {
public:
  engine::Ref<engine::Transform> parent;  // where repair puts it back
  engine::Ref<engine::Rigidbody> rb;      // added on release

  void Release();
  void Repair();

protected:
  void awake() override;
  void update() override;
};

class Helmet : public engine::Component {
public:
  engine::AssetRef<Sound> takeDamageSound;
  std::vector<engine::Ref<HelmetPart>> parts;  // in the order they come off
  engine::Ref<engine::Sprite> completeHelmetSpriteRenderer;
  std::vector<engine::AssetRef<engine::Picture>> helemets;  // kept for authored data; nothing reads it
  engine::Ref<Character> Owner;
  bool IsDestroyed = false;
  int partsDestroyed = 0;
  engine::Ref<engine::FixedJoint> joint;

  void fields(engine::FieldVisitor& v) override {
    v("takeDamageSound", takeDamageSound)("parts", parts)("completeHelmetSpriteRenderer",
                                                            completeHelmetSpriteRenderer)("helemets", helemets);
  }

  // Onto the wearer's head, with its size and facing.
  void Equip(Character& character);
  void TakeDamage();
  void Repair();
  void OnRevived() { Repair(); }

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  void listenToOwner();
  void ignoreWearer(bool ignore);
  void stopListening();
};

}  // namespace game
