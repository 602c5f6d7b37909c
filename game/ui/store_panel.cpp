#include "game/ui/store_panel.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/ui/change_items.h"

namespace game {

void StorePanel::onEnable() {
  Previews& figures = previews(world());
  figures.player1 = animatorOf(ufo1, "ufo1");
  figures.player2 = animatorOf(ufo2, "ufo2");
  dressPreviews();
}

// Only once the figures are known can the selector colour them.
void StorePanel::dressPreviews() {
  GameManager* manager = GameManager::Instance(world());
  ChangeItems* selector = world().findObjectOfType<ChangeItems>(true);
  if (!manager || !selector) return;
  GameData& saved = manager->GameData();
  if (saved.player1CharacterData) selector->ShowLook(Side::Left, *saved.player1CharacterData);
  if (saved.player2CharacterData) selector->ShowLook(Side::Right, *saved.player2CharacterData);
}

engine::Ref<engine::Animator> StorePanel::animatorOf(const engine::Ref<engine::GameObject>& figure, const char* field) {
  engine::Animator* animator = figure ? figure->getComponentInChildren<engine::Animator>(true) : nullptr;
  if (!animator) {
    engine::log::error("StorePanel on \"", gameObject().name(), "\": ", figure ? "no Animator on " : "no ", field,
                       figure ? "" : " set");
  }
  return animator;
}

void StorePanel::itemSelectionPlayer1(int num) { showPage(itemsPlayer1, itemsPlayer2, num, "itemsPlayer1"); }

void StorePanel::itemSelectionPlayer2(int num) { showPage(itemsPlayer2, itemsPlayer1, num, "itemsPlayer2"); }

void StorePanel::showPage(const engine::Ref<engine::GameObject>& pages, const engine::Ref<engine::GameObject>& other,
                          int num, const char* field) {
  if (other && other->activeInHierarchy()) return;  // the other side is being dressed
  if (!pages) {
    engine::log::error("StorePanel on \"", gameObject().name(), "\": no ", field, " set");
    return;
  }
  if (num < 0 || static_cast<size_t>(num) >= pages->childCount()) {
    engine::log::error("StorePanel on \"", gameObject().name(), "\": no page ", num, " in ", field, " (",
                       pages->childCount(), " pages)");
    return;
  }
  // Off and on again, so the page contents are enabled anew.
  pages->setActive(false);
  pages->setActive(true);
  for (size_t i = 0; i < std::min(PageCount, pages->childCount()); ++i) pages->child(i)->setActive(false);
  pages->child(static_cast<size_t>(num))->setActive(true);
}

}  // namespace game
