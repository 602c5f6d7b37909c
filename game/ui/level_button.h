#pragma once
// A level's button: it can load its level, lock and unlock itself, and show
// the stars the level was last won with. Enabling any level button sets the
// gameplay background back to the first one.

#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/game_object.h"
#include "engine/draw/picture.h"
#include "engine/ui/ui_image.h"
#include "game/core/level.h"
#include "game/ui/button_events.h"

namespace game {

class LevelButton : public ButtonEvents {
public:
  engine::AssetRef<game::Level> Level;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::GameObject> starsContainer;  // one star image per child
  engine::AssetRef<engine::Picture> filledStar, emptyStar;
  std::vector<engine::Ref<engine::UiImage>> starImages;

  void fields(engine::FieldVisitor& v) override {
    v("Level", Level)("lockImage", lockImage)("starsContainer", starsContainer)("filledStar", filledStar)(
        "emptyStar", emptyStar);
  }

  // Loads the level in the first arena, behind the fade.
  void OnClick() override;
  void Lock();
  void Unlock();
  void InitializeStarImages();
  // Fills the first `stars` images; more than there are images fills them all.
  void SetStars(int stars);
  void tutorialsfun();

protected:
  void onEnable() override;

private:
  void showLock(bool locked);
  // The stars of the level's last win, empty while it has none.
  void showWonStars();
};

}  // namespace game
