#pragma once
// The chapter switch of the level-selection screen: one page of level buttons
// per chapter; choosing a chapter shows its page and its gameplay background.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class ChapterSelection : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> chapertsLevels;  // by chapter number

  void fields(engine::FieldVisitor& v) override { v("chapertsLevels", chapertsLevels); }

  void selChapter(int num);
};

}  // namespace game
