#pragma once
// The match screen has no room for the coin bar: it goes when the screen opens.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class MatchOnShow : public engine::Component {
public:
  engine::Ref<engine::GameObject> coinBar;

  void fields(engine::FieldVisitor& v) override { v("coinBar", coinBar); }

protected:
  void onEnable() override;
};

}  // namespace game
