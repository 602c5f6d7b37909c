// A side's points as a row of images: filled in order or from the last, a
// full panel taking no more, and the point a resumed match takes back.

#include <gtest/gtest.h>

#include "engine/draw/picture.h"
#include "engine/register_types.h"
#include "game/core/score_panel.h"
#include "game/register_types.h"

namespace {

class ScorePanels : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
  }

  game::ScorePanel& panel(const char* name, int points, bool reverse = false) {
    engine::GameObject& object = world.createObject(name);
    for (int i = 0; i < points; ++i) world.createObject("point", &object).addComponent<engine::UiImage>();
    auto& p = object.addComponent<game::ScorePanel>();
    p.filledScoreContainer = &filled;
    p.emptyScoreContainer = &empty;
    p.reverse = reverse;
    p.Initialize();
    return p;
  }

  // 'x' for a filled image, '.' for an empty one, children in their order.
  std::string shown(game::ScorePanel& p) {
    std::string row;
    for (size_t i = 0; i < p.gameObject().childCount(); ++i) {
      row += p.gameObject().child(i)->getComponent<engine::UiImage>()->picture.get() == &filled ? 'x' : '.';
    }
    return row;
  }

  engine::World world;
  engine::Picture filled, empty;
};

TEST_F(ScorePanels, PointsFillInOrderOrFromTheLast) {
  game::ScorePanel& left = panel("LeftScorePanel", 3);
  game::ScorePanel& right = panel("RightScorePanel", 3, true);
  EXPECT_EQ(shown(left), "...");
  left.IncrementScore();
  right.IncrementScore();
  right.IncrementScore();
  EXPECT_EQ(shown(left), "x..");
  EXPECT_EQ(shown(right), ".xx");
  EXPECT_EQ(left.MaxScore(), 3);
  left.ResetScore();
  EXPECT_EQ(shown(left), "...");
}

// Past a full panel there is no image to fill.
TEST_F(ScorePanels, AFullPanelTakesNoMorePoints) {
  game::ScorePanel& p = panel("LeftScorePanel", 3);
  for (int i = 0; i < 5; ++i) p.IncrementScore();
  EXPECT_EQ(p.Score, 3);
  EXPECT_TRUE(p.IsFull());
  EXPECT_EQ(shown(p), "xxx");
}

TEST_F(ScorePanels, AResumedMatchTakesAPointOffTheRightPanelOnlyAndNeverBelowNothing) {
  game::ScorePanel& left = panel("LeftScorePanel", 3);
  game::ScorePanel& right = panel("RightScorePanel", 3);
  left.IncrementScore();
  right.IncrementScore();
  left.decrementforRevive();
  right.decrementforRevive();
  right.decrementforRevive();
  EXPECT_EQ(left.Score, 1);
  EXPECT_EQ(right.Score, 0);
  EXPECT_EQ(shown(right), "...");
  EXPECT_EQ(game::ScorePanel::instance(world), &right) << "the panel made last";
}

TEST_F(ScorePanels, APanelWithoutImagesIsNeverFull) {
  game::ScorePanel& p = panel("LeftScorePanel", 0);
  p.IncrementScore();
  EXPECT_FALSE(p.IsFull());
}

}  // namespace
