#pragma once
// The tutorial's pages: five moves, one a page, each with its headline, its
// tip and the counter "N/5". Turning to a page starts its demonstration: the
// scripted driver shows the move for a short while, then stands.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class TutorialPanelScript : public engine::Component {
public:
  static constexpr int PageCount = 5;
  static constexpr double MoveShowSeconds = 0.4;  // pages 1 to 4
  static constexpr double WalkShowSeconds = 2;    // page 5, each way

  struct Shared {
    int currentValue = 1;
  };
  static int& currentValue(engine::World& world) { return world.service<Shared>().currentValue; }
  static TutorialPanelScript* instance(engine::World& world) { return world.singleton<TutorialPanelScript>().get(); }

  std::vector<std::string> headline;
  std::vector<std::string> textsForMovements;
  engine::Ref<engine::Text> countValues, headlinetext, movementstipstext;

  void fields(engine::FieldVisitor& v) override {
    v("headline", headline)("textsForMovements", textsForMovements)("countValues", countValues)(
        "headlinetext", headlinetext)("movementstipstext", movementstipstext);
  }

  // Next page (true) or previous (false), wrapping at both ends.
  void rightleftMovesfun(bool ischeckrightleft);

protected:
  void awake() override;
  void onEnable() override;

private:
  void showPage();
  // Only the page on screen is being shown: an earlier page's timer is
  // stopped so it cannot end this one's demonstration early.
  void startDemonstration();
  engine::Routine demonstration(int page);

  engine::RoutineId timer_ = 0;
};

}  // namespace game
