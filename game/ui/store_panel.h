#pragma once
// The store's two sides: each side's category pages, shown one at a time by
// the category tabs, and the two preview figures the option selector dresses.
// Each time the store shows, the figures are taken and dressed in what both
// fighters wear now.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/items/character_colors.h"

namespace game {

class StorePanel : public engine::Component {
public:
  // The preview figures' animators, taken when the panel is enabled; weak, so
  // a figure gone with its scene reads as unset.
  struct Previews {
    engine::Ref<engine::Animator> player1, player2;
  };
  static Previews& previews(engine::World& world) { return world.service<Previews>(); }

  static constexpr size_t PageCount = 5;

  engine::Ref<engine::GameObject> itemsPlayer1, itemsPlayer2;  // each side's category pages
  engine::Ref<engine::GameObject> charStore;
  engine::Ref<engine::GameObject> ufo1, ufo2;  // the left and right preview figures
  engine::AssetRef<CharacterColors> charactercolor;

  void fields(engine::FieldVisitor& v) override {
    v("itemsPlayer1", itemsPlayer1)("itemsPlayer2", itemsPlayer2)("charStore", charStore)("ufo1", ufo1)("ufo2", ufo2)(
        "charactercolor", charactercolor);
  }

  void itemSelectionPlayer1(int num);
  void itemSelectionPlayer2(int num);

protected:
  void onEnable() override;

private:
  // Page `num` of `pages`, unless the other side's pages are showing.
  void showPage(const engine::Ref<engine::GameObject>& pages, const engine::Ref<engine::GameObject>& other, int num,
                const char* field);
  engine::Ref<engine::Animator> animatorOf(const engine::Ref<engine::GameObject>& figure, const char* field);
  void dressPreviews();
};

}  // namespace game
