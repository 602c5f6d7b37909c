#pragma once
// Two fighters face to face with what hits need: the sound player (silent),
// the pooled effects, and helpers to arm parts and strike.

#include "engine/audio/audio.h"
#include "engine/physics/joints.h"
#include "game/effects/particle_spawner.h"
#include "game/effects/sound_player.h"
#include "game/fighter/hand.h"
#include "game/fighter/helmet.h"
#include "game/fighter/shield.h"
#include "game/fighter/weapon.h"
#include "tests/game/fight_scene.h"

namespace testing_support {

class HitScene : public FightScene {
protected:
  void SetUp() override {
    FightScene::SetUp();
    engine::Audio::useSilentOutput(world);
    world.createObject("sounds").addComponent<game::SoundPlayer>();
    auto& effects = world.createObject("effects");
    effects.setActive(false);
    auto& spawner = effects.addComponent<game::ParticleSpawner>();
    spawner.particleTemplates = {&sparks()};
    effects.setActive(true);
  }

  game::ParticleAsset& sparks() { return assets.load<game::ParticleAsset>("particles/hit-sparks.json"); }

  game::Hand& hand(game::Character& c) { return *c.Limbs->rightHand->getComponent<game::Hand>(); }
  engine::Collider& head(game::Character& c) { return *c.Limbs->head->Collider; }
  game::HeadKnockout& zone(game::Character& c) { return *c.Limbs->head->headKnockout; }
  game::Shield& shield(game::Character& c) { return *c.gameObject().getComponentInChildren<game::Shield>(true); }

  // The collider `struck` entered the trigger zone of `striker`, as the physics reports it.
  void strike(engine::Component& striker, engine::Collider& struck) { world.sendTriggerEnter(striker.gameObject(), struck); }

  // A helmet of `parts` (2 or more) pieces with the finish as the picture's third child, on `wearer`.
  game::Helmet& putOnHelmet(game::Character& wearer, int parts = 3) {
    auto& object = world.createObject("helmet");
    object.addComponent<engine::Rigidbody>().setGravityScale(0);
    object.addComponent<engine::CircleCollider>().setTrigger(true);
    object.addComponent<engine::FixedJoint>();
    auto& picture = world.createObject("picture", &object);
    auto& whole = picture.addComponent<engine::Sprite>();
    std::vector<game::HelmetPart*> pieces;
    for (int i = 0; i < parts + 1; ++i) {
      auto& child = world.createObject(i == 2 ? "finish" : "part", &picture);
      child.addComponent<engine::Sprite>();
      if (i != 2) pieces.push_back(&child.addComponent<game::HelmetPart>());
    }
    auto& helmet = object.addComponent<game::Helmet>();
    helmet.completeHelmetSpriteRenderer = &whole;
    helmet.takeDamageSound = &assets.load<game::Sound>("sounds/helmet-chip.json");
    for (auto* p : pieces) helmet.parts.emplace_back(p);
    helmet.Equip(wearer);
    return helmet;
  }

  game::Weapon& giveWeapon(game::Character& wielder, const char* name = "weapon1") {
    const auto& prototype = assets.load<engine::Template>(std::string("templates/weapons/") + name + ".json").root();
    auto& weapon = *world.instantiate(prototype).getComponent<game::Weapon>();
    weapon.Equip(wielder);
    return weapon;
  }

  int knockouts = 0;  // knockout events raised since the fighters were made
  game::Character* left = nullptr;
  game::Character* right = nullptr;

  void spawnPair() {
    left = &spawn(-0.9f, 1);
    right = &spawn(0.9f, -1);
    game::Character::OnKnockedOut(world).subscribe(this, [this](game::Character&) { ++knockouts; });
    world.frame(Step);
  }
};

}  // namespace testing_support
