/*
 * Instantiates the fighter template, scales it for its side, tints its limbs and copies team, side
 * and difficulty onto it. The colour name is read from the record's item map, so Load must have
 * run before Create. Equipment is left to CharacterDresser, which relies on the Side set here.
 */
#include "game/items/character_factory.h"

#include "engine/core/world.h"
#include "engine/draw/drawable.h"
#include "engine/draw/sprite.h"
#include "engine/log/log.h"
#include "game/fighter/character.h"

namespace game {

// Adds to the present order instead of setting it, so a second call with 100 takes 3 to 103 and
// then 203.
void RaiseSortingOrders(engine::GameObject& object, int offset) {
  for (engine::Drawable* d : object.getComponentsInChildren<engine::Drawable>(true)) d->sortingOrder += offset;
}

Character* CharacterFactory::Create(CharacterData& characterData) {
  if (!characterTemplate) {
    engine::log::error(gameObject().name(), ": CharacterFactory has no characterTemplate");
    return nullptr;
  }
  const engine::GameObject& root = characterTemplate->root();
  engine::GameObject& made = world().instantiate(root, root.transform().localPosition(), root.transform().localRotation());
  Character* character = made.getComponent<Character>();
  if (!character) {
    engine::log::error(gameObject().name(), ": the characterTemplate has no Character");
    // Removes the instance just made, so a failed call leaves no stray object in the scene.
    world().destroy(made);
    return nullptr;
  }
  // Mirrored rigs need no limits turned by hand: the physics turns a mirrored
  // hinge's range itself, so turning it here would bend the knees backwards.
  if (characterData.side == Side::Right) {
    // The negative x mirrors the figure: a scale of 1.3 becomes (-1.3, 1.3, 1).
    made.transform().setLocalScale({-characterData.scale, characterData.scale, 1});
  } else {
    made.transform().setLocalScale({LeftScale, LeftScale, 1});
    RaiseSortingOrders(made, LeftSortingOffset);
  }
  SetCharacterColor(characterData, *character);
  character->Team = characterData.team;
  character->Side = characterData.side;
  character->Difficulty = characterData.difficulty;
  return character;
}

void CharacterFactory::SetCharacterColor(CharacterData& data, Character& character) {
  const std::string& name = data.GetItem(ItemType::Color);
  // Grey stands for no colour name; a name without a palette, or unknown to it, gives black.
  engine::Color color{0.5f, 0.5f, 0.5f, 1};
  if (!name.empty()) color = characterColors ? characterColors->GetColor(name) : engine::Color{0, 0, 0, 1};
  for (Limb* limb : character.gameObject().getComponentsInChildren<Limb>()) {
    if (!limb->SpriteRenderer) continue;
    // Starts from the limb's own shade, so colouring again replaces the old tint: grey 0.5 on
    // shade 0.8 gives 0.4 each time.
    const engine::Color& s = limb->shade;
    limb->SpriteRenderer->color = {color.r * s.r, color.g * s.g, color.b * s.b, color.a * s.a};
  }
}

}  // namespace game
