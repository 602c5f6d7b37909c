#pragma once
// The store's option selector. Pressing an option button previews the option
// on the edited side's figure, moves that side's marker onto the button and
// records the choice; the selections are shared by both sides and read when
// a fighter equips the current choice.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/draw/picture.h"
#include "engine/draw/sprite.h"
#include "game/session/session_choices.h"
#include "game/items/character_colors.h"
#include "game/types/game_types.h"

namespace game {

class CharacterData;

class ChangeItems : public engine::Component {
public:
  using Selections = StoreSelections;
  static Selections& selections(engine::World& world) { return SessionChoices::of(world).store; }

  // Marker indices in box1Selimage / box2Selimage.
  enum Marker { ColorMarker = 0, EyesMarker = 1, HelmetMarker = 2, WeaponMarker = 3 };

  engine::AssetRef<CharacterColors> charactercolor;
  // Each side's option holders on its preview figure: children are the option pictures in option order.
  engine::Ref<engine::GameObject> player1eyes, player2eyes, player1helmet, player2helmet, player1weapon, player2weapon;
  std::vector<engine::AssetRef<engine::Picture>> helmetsprites;
  int retStrings = 0;  // the option number parsed last
  Side playerSide = Side::Left;
  std::vector<engine::Ref<engine::GameObject>> box1Selimage, box2Selimage;  // colour, eyes, headwear, weapon
  engine::Ref<engine::GameObject> btnsel;                                   // the button pressed last

  void fields(engine::FieldVisitor& v) override;

  void colorChange(std::string color);
  void eyesChange(std::string eyes);
  void weaponsChange(std::string weapons);
  void helmetChange(std::string helmet);
  void SelectThrwoing(int num);
  // Shows a side's figure in `look` (its colour, eyes, headwear and weapon),
  // leaving the selections and markers as they are.
  void ShowLook(Side side, const CharacterData& look);

  // The option number a name ends in (1 to 9); 0 when it ends in anything else.
  static int optionNumber(const std::string& name);

private:
  bool leftSide() const;
  void showOption(const std::string& name, const engine::Ref<engine::GameObject>& holder, const char* field);
  void moveMarker(Marker marker);
  void tintPreview(bool left, engine::Color color);
  // A figure's picture keeps its own shade under the colour (the back limbs
  // are darker), as the fighter's limbs do: the authored colour, kept at the first tint.
  engine::Color shadeOf(engine::Sprite& sprite);

  std::vector<std::pair<engine::Ref<engine::Sprite>, engine::Color>> shades_;
};

}  // namespace game
