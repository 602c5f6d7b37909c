#pragma once
// An on/off option of the versus screen kept as a stored preference across
// runs; its picture shows which. And the authored options of a fight's walls
// and floor, which nothing reads yet.

#include <string>

#include "engine/assets/asset.h"
#include "engine/draw/picture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace game {

class FightOptionsButton : public engine::Component {
public:
  std::string preferenceKey;
  bool defaultValue = false;  // while the preference is missing
  engine::AssetRef<engine::Picture> selected, unselected;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::UiImage> buttonImage;
  bool value = false;

  void fields(engine::FieldVisitor& v) override {
    v("preferenceKey", preferenceKey)("defaultValue", defaultValue)("selected", selected)("unselected", unselected);
  }

  void OnClick();
  void UpdateSprite();

protected:
  void awake() override;
};

class FightOptions : public engine::DataAsset {
public:
  bool wallsNone = false;
  bool wallsSpringBoard = false;
  bool floorNone = false;
  bool floorIce = false;

  void fields(engine::FieldVisitor& v) override {
    v("wallsNone", wallsNone)("wallsSpringBoard", wallsSpringBoard)("floorNone", floorNone)("floorIce", floorIce);
  }
};

}  // namespace game
