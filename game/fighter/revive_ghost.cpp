#include "game/fighter/revive_ghost.h"

#include "engine/core/world.h"
#include "engine/draw/trail.h"
#include "game/fighter/character.h"
#include "game/fighter/helmet.h"

namespace game {

engine::Color ReviveGhost::Ghostly(engine::Color own) const {
  auto towards = [this](float from, float to) { return from + (to - from) * blend; };
  return {towards(own.r, color.r), towards(own.g, color.g), towards(own.b, color.b), own.a * color.a};
}

void ReviveGhost::awake() { character_ = getComponent<Character>(); }

void ReviveGhost::lateUpdate() {
  const bool reviving = character_ && character_->IsBeingRevived;
  if (reviving && !haunting_) haunt();
  if (!reviving && haunting_) restore();
}

void ReviveGhost::haunt() {
  haunting_ = true;
  std::vector<engine::Sprite*> pictures = gameObject().getComponentsInChildren<engine::Sprite>(true);
  // A helmet hangs from the head by a joint, outside the fighter's own tree.
  for (Helmet* helmet : world().findObjectsOfType<Helmet>()) {
    if (helmet->Owner.get() != character_.get()) continue;
    for (engine::Sprite* part : helmet->gameObject().getComponentsInChildren<engine::Sprite>(true)) pictures.push_back(part);
  }
  for (engine::Sprite* picture : pictures) {
    ownColors_.emplace_back(picture, picture->color);
    picture->color = Ghostly(picture->color);
  }
  setWakes(true);
}

void ReviveGhost::setWakes(bool on) {
  for (engine::Trail* wake : gameObject().getComponentsInChildren<engine::Trail>(true)) wake->setEnabled(on);
}

void ReviveGhost::restore() {
  haunting_ = false;
  for (auto& [picture, own] : ownColors_) {
    if (picture) picture->color = own;
  }
  ownColors_.clear();
  setWakes(false);
}

}  // namespace game
