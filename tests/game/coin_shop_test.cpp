// The coin shop: buying with "Coins" unlocks an option for good and charges
// once; the option selector previews the edited side's figure and moves its
// marker; the category tabs show one page of one side; a preview figure
// settles into its idle a second after it shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/draw/sprite.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/items/buy_product.h"
#include "game/items/character_change_anima.h"
#include "game/items/game_managers2.h"
#include "game/ui/change_items.h"
#include "game/ui/check_box_enable.h"
#include "game/ui/option_names_check.h"
#include "game/ui/store_panel.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/level_scene.h"

namespace {

class CoinShop : public testing_support::LevelScene {
protected:
  void SetUp() override {
    LevelScene::SetUp();
    engine::log::setStderr(false);
  }
  // The stderr switch belongs to the logging namespace, not to this fixture, so it is turned back
  // on for the tests that run afterwards.
  void TearDown() override {
    engine::log::setStderr(true);
    LevelScene::TearDown();
  }

  // Looked up from the world on each call, so a test that reopens the scene does not hold on to a
  // reference taken before.
  engine::Preferences& prefs() { return engine::AppStorage::of(*world).preferences(); }

  // The scene's three coin labels.
  void coinLabels() {
    engine::GameObject& holder = world->createObject("CoinLabels");
    holder.setActive(false);
    auto& shown = holder.addComponent<game::GameManagers2>();
    for (auto* label : {&shown.coinText1, &shown.coinText2, &shown.coinText3}) {
      *label = &world->createObject("Coins").addComponent<engine::Text>();
    }
    holder.setActive(true);
    labels = &shown;
  }

  // An option button with its lock picture at 2, its price label at 3 and
  // the buy button over it.
  game::BuyProduct& lockedOption(const std::string& key, int price) {
    option = &world->createObject("HelmetOption3");
    option->addComponent<engine::Button>();
    // Parenting order fixes the child indexes: Lock becomes 2 and Price 3, which the tests read by
    // number. The buy button is parented later and so comes fifth, at 4.
    for (const char* part : {"Picture", "Frame", "Lock", "Price"}) world->createObject(part).setParent(option);
    option->child(3)->addComponent<engine::Text>();
    engine::GameObject& buy = world->createObject("Buy");
    // Key and price are set while the object is off. Activation is when the price label is filled
    // and an earlier purchase is recognised, so switching it on sooner would use unset values.
    buy.setActive(false);
    buy.setParent(option);
    buy.addComponent<engine::Button>();
    auto& product = buy.addComponent<game::BuyProduct>();
    product.key = key;
    product.coinsForbuy = price;
    buy.setActive(true);
    return product;
  }

  // Unlocked means four things at once: the option can be clicked, and the buy button, lock and
  // price are each switched off. It reads the option field, so the product passed in must come
  // from the latest lockedOption call.
  bool unlocked(const game::BuyProduct& product) const {
    return option->getComponent<engine::Button>()->interactable && !product.gameObject().activeSelf() &&
           !option->child(2)->activeSelf() && !option->child(3)->activeSelf();
  }
  // Goes through the button instead of calling the product directly, so the click listener is
  // tested as well.
  void press(game::BuyProduct& product) { product.getComponent<engine::Button>()->Click(); }

  game::GameManagers2* labels = nullptr;
  engine::GameObject* option = nullptr;
};

TEST_F(CoinShop, ABuyChargesOnlyWithEnoughCoinsAndThenUnlocksTheOption) {
  struct Case {
    int coins, price;
    bool bought;
    int left;
  };
  // One coin short is refused, the exact price leaves 0, and a price of 0 is a valid purchase that
  // leaves 501 untouched.
  for (const Case c : {Case{499, 500, false, 499}, Case{500, 500, true, 0}, Case{501, 0, true, 501}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, price " + std::to_string(c.price));
    prefs().setInt("Coins", c.coins);
    coinLabels();
    // The balance is part of the key, giving Helmet499, Helmet500 and Helmet501, so a purchase
    // saved in one round cannot unlock the option of the next.
    game::BuyProduct& product = lockedOption("Helmet" + std::to_string(c.coins), c.price);
    EXPECT_EQ(option->child(3)->getComponent<engine::Text>()->text, std::to_string(c.price));
    EXPECT_FALSE(option->getComponent<engine::Button>()->interactable);
    press(product);
    EXPECT_EQ(prefs().getInt("Coins"), c.left);
    EXPECT_EQ(product.bought(), c.bought);
    EXPECT_EQ(unlocked(product), c.bought);
    if (c.bought) {
      EXPECT_EQ(labels->coinText2->text, std::to_string(c.left));
    }
  }
}

TEST_F(CoinShop, ASecondPressOrAPageShownAgainNeverChargesTwice) {
  prefs().setInt("Coins", 1200);
  game::BuyProduct& product = lockedOption("Helmet3", 500);
  for (int shown = 0; shown < 3; ++shown) {
    product.gameObject().setActive(false);
    product.gameObject().setActive(true);
  }
  // A listener added at each showing would make four here: one from lockedOption and three from
  // the loop.
  EXPECT_EQ(product.getComponent<engine::Button>()->onClick.size(), 1u);
  engine::Button& buy = *product.getComponent<engine::Button>();
  press(product);
  buy.interactable = true;  // even a button pressed again by code charges nothing more
  product.buyproductcash();
  // 1200 - 500 = 700; a second charge would leave 200.
  EXPECT_EQ(prefs().getInt("Coins"), 700);
}

TEST_F(CoinShop, ABoughtOptionStaysBoughtAfterARestartWithItsCoinsGone) {
  prefs().setInt("Coins", 900);
  press(lockedOption("Eyes4", 300));
  run(Frame);  // the end of the frame is the save moment of both values
  std::stringstream onDisk;
  onDisk << std::ifstream(prefs().file()).rdbuf();
  // The purchase is stored under the product's key followed by "product". Searching with the
  // quotes matches the whole key, not part of a longer one.
  EXPECT_NE(onDisk.str().find("\"Eyes4product\""), std::string::npos) << onDisk.str();
  EXPECT_NE(onDisk.str().find("600"), std::string::npos) << onDisk.str();
  // Reopening plays the part of the restart. The option built before it is not used again; a new
  // one is made with the same key.
  open();
  EXPECT_EQ(prefs().getInt("Coins"), 600);
  game::BuyProduct& again = lockedOption("Eyes4", 300);
  // Checked before any press, so the unlocking can only come from the saved purchase.
  EXPECT_TRUE(unlocked(again));
  press(again);
  EXPECT_EQ(prefs().getInt("Coins"), 600);
}

TEST_F(CoinShop, ABuyWithoutKeyOrWithANegativePriceTakesAndGivesNothing) {
  prefs().setInt("Coins", 100);
  // Without a key, a purchase would leave 50 coins; subtracting a price of -50 would raise the
  // balance to 150. Both must stay at 100.
  for (auto [key, price] : {std::pair<const char*, int>{"", 50}, {"Weapons2", -50}}) {
    game::BuyProduct& product = lockedOption(key, price);
    press(product);
    EXPECT_EQ(prefs().getInt("Coins"), 100) << key;
    EXPECT_FALSE(unlocked(product)) << key;
  }
}

// The selector on a figure of two sides, each with four eye pictures.
class Selector : public CoinShop {
protected:
  void SetUp() override {
    CoinShop::SetUp();
    engine::GameObject& store = world->createObject("Store");
    selector = &store.addComponent<game::ChangeItems>();
    // Side 0 is player 1, the left figure, and side 1 is player 2. The Body is parented before the
    // eyes, so on both figures child 0 is the Body and child 1 holds the eye pictures.
    for (int side = 0; side < 2; ++side) {
      engine::GameObject& figure = world->createObject(side == 0 ? "Figure1" : "Figure2");
      figure.addComponent<engine::Animator>();
      world->createObject("Body").setParent(&figure);
      figure.child(0)->addComponent<engine::Sprite>();
      engine::GameObject& eyes = world->createObject("eyes");
      eyes.setParent(&figure);
      // Picture n sits at child index n - 1, so Eyes3 is child 2.
      for (int n = 1; n <= 4; ++n) {
        engine::GameObject& picture = world->createObject("Eyes" + std::to_string(n));
        picture.addComponent<engine::Sprite>();
        picture.setParent(&eyes);
      }
      (side == 0 ? selector->player1eyes : selector->player2eyes) = &eyes;
      (side == 0 ? previews().player1 : previews().player2) = figure.getComponent<engine::Animator>();
      auto& markers = side == 0 ? selector->box1Selimage : selector->box2Selimage;
      for (int m = 0; m < 4; ++m) markers.push_back(&world->createObject("Marker"));
    }
    // The tests call the selector directly, without a real click, so the selected object is set by
    // hand. The marker is expected to move under it.
    pressed = &world->createObject("Eyes3Button");
    engine::UiEvents::of(*world).setSelected(pressed);
  }

  game::StorePanel::Previews& previews() { return game::StorePanel::previews(*world); }
  engine::GameObject& eyesOf(bool left) { return *(left ? selector->player1eyes : selector->player2eyes); }

  game::ChangeItems* selector = nullptr;
  engine::GameObject* pressed = nullptr;
};

TEST_F(Selector, EyesShowTheNumberedPictureOnTheEditedSideOnlyAndNoneHidesThemAll) {
  struct Case {
    bool left;
    std::string eyes;
    int shown;  // 0: none
  };
  // The rounds share one scene, so the third starts with Eyes3 showing on the left and must hide
  // it.
  for (const Case& c : {Case{true, "Eyes3", 3}, Case{false, "Eyes2", 2}, Case{true, "", 0}}) {
    SCOPED_TRACE((c.left ? "left " : "right ") + c.eyes);
    game::CheckBoxEnable::ischecksides(*world) = c.left;
    selector->eyesChange(c.eyes);
    EXPECT_EQ(game::ChangeItems::selections(*world).eyesValue, c.eyes);
    // A shown value of 0 equals no n from 1 to 4, so every picture is then expected to be off.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(eyesOf(c.left).child(n - 1)->activeSelf(), n == c.shown) << n;
    // Marker 1 belongs to the eyes; the colour test below looks at marker 0.
    engine::GameObject* marker = (c.left ? selector->box1Selimage : selector->box2Selimage)[1].get();
    EXPECT_EQ(marker->parent(), pressed);
  }
  // The other side was left as its own press made it.
  EXPECT_TRUE(eyesOf(false).child(1)->activeSelf());
}

TEST_F(Selector, AColourTintsTheEditedFigureButNotItsOptionPictures) {
  // The selector is given the address of this local palette, so it has to stay alive until
  // colorChange has run.
  game::CharacterColors palette;
  palette.characterColors.push_back({"Red", engine::Color{1, 0, 0, 1}});
  selector->charactercolor = &palette;
  game::CheckBoxEnable::ischecksides(*world) = false;
  selector->colorChange("Red");
  engine::GameObject& right = previews().player2->gameObject();
  EXPECT_EQ(right.child(0)->getComponent<engine::Sprite>()->color.r, 1);
  // Green is the telling channel: it drops to 0 under red, while an untinted sprite keeps 1. Red
  // would be 1 in both cases.
  EXPECT_EQ(right.child(0)->getComponent<engine::Sprite>()->color.g, 0);
  EXPECT_EQ(right.child(1)->child(0)->getComponent<engine::Sprite>()->color.g, 1);
  EXPECT_EQ(previews().player1->gameObject().child(0)->getComponent<engine::Sprite>()->color.g, 1);
  EXPECT_EQ(game::ChangeItems::selections(*world).clrValue, "Red");
  EXPECT_EQ(selector->box2Selimage[0]->parent(), pressed);
}

TEST_F(CoinShop, ATabShowsOnePageOfItsSideAndNothingWhileTheOtherSideShows) {
  engine::GameObject& store = world->createObject("StorePanel");
  auto& panel = store.addComponent<game::StorePanel>();
  for (auto* pages : {&panel.itemsPlayer1, &panel.itemsPlayer2}) {
    engine::GameObject& side = world->createObject("Pages");
    for (int page = 0; page < 5; ++page) world->createObject("Page").setParent(&side);
    *pages = &side;
  }
  // A tab works only while the other side is hidden, so player 2's pages are switched off first.
  panel.itemsPlayer2->setActive(false);
  panel.itemSelectionPlayer1(2);
  for (int page = 0; page < 5; ++page) EXPECT_EQ(panel.itemsPlayer1->child(page)->activeSelf(), page == 2) << page;
  panel.itemsPlayer2->setActive(true);
  // Player 2's pages are showing again, so this call must leave page 2 open instead of moving to
  // page 4.
  panel.itemSelectionPlayer1(4);
  EXPECT_TRUE(panel.itemsPlayer1->child(2)->activeSelf());
  EXPECT_FALSE(panel.itemsPlayer1->child(4)->activeSelf());
  panel.itemSelectionPlayer1(7);  // no such page: reported, nothing changes
  EXPECT_TRUE(panel.itemsPlayer1->child(2)->activeSelf());
}

// A figure that shows in a pose of its own returns to "Idle" one frame and
// one second of game time later, never sooner; slow time stretches the second.
TEST(PreviewFigure, ReturnsToIdleAFrameAndASecondOfGameTimeAfterItShows) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AnimationClip clip;
  clip.length = 1;
  clip.loop = true;
  engine::AnimatorController poses;
  poses.parameters = {{"Idle", engine::ParameterKind::Trigger}};
  poses.states = {{"Pose", &clip, 1, {}}, {"Idle", &clip, 1, {}}};
  poses.defaultState = "Pose";
  poses.transitions = {{"Pose", "Idle", {{"Idle", engine::ConditionMode::If, 0}}, false, 1, 0}};
  constexpr double Step = 1.0 / 64;  // exact in binary, so the second ends on a frame
  struct Case {
    float timeScale;
    int framesBeforeIdle;  // the one frame, then a second of game time
  };
  for (const Case c : {Case{1, 1 + 64}, Case{0.5f, 1 + 128}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    engine::World world;
    world.time().setTimeScale(c.timeScale);
    engine::GameObject& figure = world.createObject("Preview");
    figure.setActive(false);
    figure.addComponent<engine::Animator>().controller = &poses;
    figure.addComponent<game::CharacterChangeAnima>();
    figure.setActive(true);
    engine::Animator& animator = *figure.getComponent<engine::Animator>();
    world.runFrames(c.framesBeforeIdle - 1, Step);
    EXPECT_EQ(animator.currentState(), "Pose") << "too soon";
    world.frame(Step);
    EXPECT_EQ(animator.currentState(), "Idle");
  }
}

TEST(OptionNames, AnOptionThatDoesNotEndInItsNumberIsReportedWithItsPlace) {
  engine::registerEngineTypes();
  game::registerTypes();
  const testing_support::TempFolder folder{"ragduel-option-names-"};
  const std::filesystem::path& root = folder.path();
  std::filesystem::create_directories(root / "templates");
  std::ofstream(root / "templates/options.json") << R"({"template": {"name": "Options", "children": [
    {"name": "Eyes3", "components": [{"RectTransform": {}}, {"Button": {"onClick": [{"target": "Options", "operation": "eyesChange", "argument": "Eyes3"}]}}]},
    {"name": "EyesNull", "components": [{"RectTransform": {}}, {"Button": {"onClick": [{"target": "Options", "operation": "eyesChange", "argument": ""}]}}]},
    {"name": "Red", "components": [{"RectTransform": {}}, {"Button": {"onClick": [{"target": "Options", "operation": "colorChange", "argument": "Red"}]}}]},
    {"name": "Helmet", "components": [{"RectTransform": {}}, {"Button": {"onClick": [{"target": "Options", "operation": "helmetChange", "argument": "Helmet0"}]}}]}
  ]}})";
  engine::AssetDatabase assets(root);
  const auto errors = game::checkOptionNames(assets);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message().find("Options/Helmet"), std::string::npos) << errors[0].message();
  EXPECT_NE(errors[0].message().find("\"Helmet0\""), std::string::npos) << errors[0].message();
}

}  // namespace
