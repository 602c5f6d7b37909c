#pragma once
// The root of every arena template. It draws the arena's scenery, places the
// level's walls and builds, places and dresses each fighter. It fits its floor
// to the gameplay background, hands the player the chosen throwing weapon, and
// on roped levels ties the rope to the enemy. What it makes hangs under it, so
// destroying the arena clears the level (walls stand apart and go separately).

#include <optional>
#include <vector>

#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/draw/picture.h"
#include "game/core/level.h"
#include "game/items/character_data.h"

namespace game {

class Character;
class CharacterFactory;
class JointCreator;

class Arena : public engine::Component {
public:
  static constexpr int BackgroundSortingOrder = -10;
  static constexpr float NightFloorOffset = -0.64f;  // background 1
  static constexpr float FloorOffset = -0.92f;      // every other background
  static constexpr double RopeDelay = 0.1;           // scaled seconds, twice: the rope, then its tie

  struct Shared {
    engine::Ref<engine::GameObject> ropeRodes;    // the rope of the current arena
    engine::Ref<engine::GameObject> st_shuriken;  // the throwing weapon made for the player
    bool ischeckplayerSide = false;               // a throwing weapon went to a left fighter
    std::vector<engine::Ref<engine::GameObject>> walls;  // placed outside the arena, cleared with it
  };
  static Shared& shared(engine::World& world) { return world.service<Shared>(); }

  engine::Ref<engine::Transform> leftWallSpawnPosition;
  engine::Ref<engine::Transform> rightWallSpawnPosition;
  // Where a fighter's feet are put down: the fighter is raised by the depth of
  // its feet below its own origin, which grows with its size.
  engine::Ref<engine::Transform> leftCharacterSpawnPosition;
  engine::Ref<engine::Transform> rightCharacterSpawnPosition;
  std::vector<engine::Ref<engine::GameObject>> platforms;  // by background number, from 2
  engine::AssetRef<engine::Template> ropeRode;
  std::vector<engine::AssetRef<engine::Template>> gb_Shuriken;  // by throwing-weapon number, from 1
  std::vector<engine::Ref<engine::Transform>> ropeRodpos;       // by background number
  engine::Ref<engine::GameObject> floorPicture;  // drawn on the floor's line, hidden under a platform

  CharacterFactory* characterFactory = nullptr;
  JointCreator* bone1 = nullptr;

  void fields(engine::FieldVisitor& v) override {
    v("leftWallSpawnPosition", leftWallSpawnPosition)("rightWallSpawnPosition", rightWallSpawnPosition)(
        "leftCharacterSpawnPosition", leftCharacterSpawnPosition)(
        "rightCharacterSpawnPosition", rightCharacterSpawnPosition)("platforms", platforms)("ropeRode", ropeRode)(
        "gb_Shuriken", gb_Shuriken)("ropeRodpos", ropeRodpos)("floorPicture", floorPicture);
  }

  void LoadBackground(engine::Picture* background);
  void LoadWall(const WallData& wallData);
  // Null, reported, when the scene cannot build the fighter.
  Character* LoadCharacter(CharacterData& characterData);
  void intializationRope();

  // The walking surface in use: its top and its two ends, in the world;
  // measured once, as the floor is fitted when the arena is made.
  struct FloorSpan {
    float top = 0, left = 0, right = 0;
  };
  const FloorSpan& floorSpan() const;
  // A wall stands at that end of the floor: nobody is rung out there.
  bool hasWall(Side side) const { return side == Side::Right ? rightWall_ : leftWall_; }
  // How far a fighter's lowest point lies below its origin, in the world.
  static float FootDepth(const Character& fighter);

protected:
  void awake() override;
  void onEnable() override;

private:
  void fitFloor();
  engine::Routine waitfordelay();
  engine::Routine waitforenemy();
  engine::GameObject* activeFloor() const;
  FloorSpan measureFloor() const;
  mutable std::optional<FloorSpan> floorSpan_;
  bool leftWall_ = false, rightWall_ = false;
};

}  // namespace game
