#pragma once
// The coin bars a panel shows while it is open.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class CoinBarPos : public engine::Component {
public:
  engine::Ref<engine::GameObject> coinBar1, coinBar2;
  engine::Ref<engine::GameObject> matchPanel;

  void fields(engine::FieldVisitor& v) override {
    v("coinBar1", coinBar1)("coinBar2", coinBar2)("matchPanel", matchPanel);
  }

protected:
  void onEnable() override;
  void onDisable() override { showBars(false); }

private:
  void showBars(bool shown);
};

}  // namespace game
