// The store's state: it opens on headwear for the side last dressed, its tabs
// and side switch answer however and however often it is entered, an element
// dresses its own side's fighter, and its fades go back to the menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/core/game_manager.h"
#include "game/items/game_managers2.h"
#include "game/items/item.h"
#include "game/ui/change_items.h"
#include "game/ui/check_box_enable.h"
#include "game/ui/fader.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_controller.h"
#include "game/ui/screen_buttons.h"
#include "game/ui/store_item_element.h"
#include "game/ui/store_item_type_button.h"
#include "game/ui/store_menu_state.h"
#include "tests/game/level_scene.h"

namespace {

// Adds a small store to the level scene: a match state and a store state under one menu
// controller, two tabs, a fader and six items. Tests move between the states by name or call the
// store directly.
class Store : public testing_support::LevelScene {
protected:
  void SetUp() override {
    LevelScene::SetUp();
    engine::log::setStderr(false);
    // The scene's own controller has to go, because enter() and leave() look up the controller
    // through Instance. Destruction is only requested here; the frame that follows carries it out
    // before the new one is added.
    if (game::MenuController* scenes = world->singleton<game::MenuController>().get()) {
      world->destroy(scenes->gameObject());
    }
    world->frame(Frame);
    elementAssets();
    catalogue();
    engine::GameObject& menus = world->createObject("Menus");
    // Stays inactive while the states get their panels and labels, so nothing that runs on
    // activation meets a half-filled state. The controller is added last, when both states are in
    // place.
    menus.setActive(false);
    match = &menus.addComponent<game::MatchMenuState>();
    match->stateName = "Match";
    match->matchPanel = &rect("MatchPanel", true);
    store = &menus.addComponent<game::StoreMenuState>();
    store->stateName = "Store";
    store->settings = &settings;
    // The template comes from the test's own database, so elementAssets() must have run by now and
    // elementAssets_ must stay alive as long as the store uses it.
    store->storeItemTemplate = &elementAssets_->load<engine::Template>("templates/element.json");
    store->storePanel = &rect("StorePanel", false);
    store->bottomButtons = &rect("BottomButtons", true);
    store->returnButton = &rect("ReturnButton", true);
    store->itemPanel = &rect("ItemPanel", true);
    store->itemPanelContent = &world->createObject("ItemPanelContent");
    store->itemPanelText = &label("ItemPanelText");
    store->goldText = &label("GoldText");
    store->switchPlayerButton = &world->createObject("SwitchPlayer").addComponent<engine::Button>();
    store->switchPlayerButtonText = &label("SwitchPlayerText");
    // The order matters to the tests: tabs[0] is EYES and tabs[1] is COLOURS. Both are children of
    // the store panel and so show and hide with it.
    for (auto [type, title] : {std::pair{game::ItemType::Eyes, "EYES"}, {game::ItemType::Color, "COLOURS"}}) {
      engine::GameObject& object = world->createObject(title);
      object.setParent(&store->storePanel->gameObject());
      auto& tab = object.addComponent<game::StoreItemTypeButton>();
      tab.button = &object.addComponent<engine::Button>();
      tab.itemType = type;
      tab.text = title;
      tabs.push_back(&tab);
    }
    menus.addComponent<game::MenuController>();
    menus.setActive(true);
    fader = world->findObjectOfType<game::Fader>();
    // A fatal failure here also keeps the test body from running, so the tests can use fader
    // without checking it.
    ASSERT_NE(fader, nullptr);
    fader->levlLoader = loader;
    fader->menuPanel = &world->createObject("MenuPanel");
    fader->storePanel = &world->createObject("FaderStorePanel");
    auto& screens = world->createObject("GameManagers2").addComponent<game::GameManagers2>();
    screens.matchPanel = &match->matchPanel->gameObject();
    screens.menuController = &match->gameObject();
    screens.gamePlaybg = &world->createObject("GamePlayBg");
    screens.gamePlaybg->setActive(false);
    // The fight starts out hidden, both the panel and the state, so whatever brings it back later
    // shows up in fightShown().
    match->matchPanel->gameObject().setActive(false);
    match->setEnabled(false);
  }
  void TearDown() override {
    engine::log::setStderr(true);
    LevelScene::TearDown();
    std::filesystem::remove_all(elementFolder);
  }

  // A store element template of our own, in an asset folder of the test's.
  void elementAssets() {
    // Lies beside the data folder, not in it, so the template stays apart from the save. TearDown
    // removes it.
    elementFolder = data.string() + "-assets";
    std::filesystem::create_directories(elementFolder + "/templates");
    std::ofstream(elementFolder + "/templates/element.json")
        << R"({"template": {"name": "Element", "components": [{"StoreItemElement": {}}]}})";
    // Opened only after the template file has been written and closed.
    elementAssets_ = std::make_unique<engine::AssetDatabase>(elementFolder);
  }
  // Two headwear, three eyes, one colour, and an empty entry the store must pass by.
  void catalogue() {
    // The types are interleaved, so a store that took items by position instead of by type would
    // show the wrong number.
    const std::pair<const char*, game::ItemType> offered[] = {
        {"Helmet1", game::ItemType::Headwear}, {"Eyes1", game::ItemType::Eyes},       {"Eyes2", game::ItemType::Eyes},
        {"Red", game::ItemType::Color},        {"Helmet2", game::ItemType::Headwear}, {"Eyes3", game::ItemType::Eyes}};
    for (auto [name, type] : offered) {
      items.push_back(std::make_unique<game::Item>());
      items.back()->itemName = name;
      items.back()->type = type;
      settings.items.push_back(items.back().get());
    }
    // The empty entry goes only into the settings, between Eyes1 and Eyes2. Positions in items do
    // not shift, so items[3] is still Red.
    settings.items.insert(settings.items.begin() + 2, nullptr);
  }

  engine::RectTransform& rect(const char* name, bool active) {
    engine::GameObject& object = world->createObject(name);
    object.setActive(active);
    return object.addComponent<engine::RectTransform>();
  }
  engine::Text& label(const char* name) { return world->createObject(name).addComponent<engine::Text>(); }

  // The elements the panel holds now, with their sides.
  std::vector<game::StoreItemElement*> elements() const {
    std::vector<game::StoreItemElement*> shown;
    engine::GameObject& content = *store->itemPanelContent;
    for (size_t i = 0; i < content.childCount(); ++i) {
      engine::GameObject& child = *content.child(i);
      if (!child.isDestroyRequested()) shown.push_back(child.getComponent<game::StoreItemElement>());
    }
    return shown;
  }
  size_t shownFor(game::Side side) const {
    size_t count = 0;
    // Adds 1 or 0. A child without the element component comes back as null: it is not counted
    // here but still adds to elements().size(), so comparing the two numbers exposes strays.
    for (auto* element : elements()) count += element && element->PlayerSide == side;
    return count;
  }
  // Counts by operation name alone, whatever the target, so a binding made twice gives 2.
  size_t callsTo(const engine::Button& button, const char* operation) const {
    size_t count = 0;
    for (const engine::UiCall& call : button.onClick) count += call.operation == operation;
    return count;
  }
  void enter() { game::MenuController::Instance(*world).Transition("Store"); }
  void leave() { game::MenuController::Instance(*world).Transition("Match"); }
  // Either sign is enough: the match panel switched on or the match state enabled.
  bool fightShown() const { return match->matchPanel->gameObject().activeSelf() || match->enabled(); }

  std::string elementFolder;
  std::unique_ptr<engine::AssetDatabase> elementAssets_;
  // Owns the items, while settings holds plain pointers to them. Each one is allocated separately,
  // so the pointers stay good as this vector grows.
  std::vector<std::unique_ptr<game::Item>> items;
  game::StorePanelSettings settings;
  game::MatchMenuState* match = nullptr;
  game::StoreMenuState* store = nullptr;
  std::vector<game::StoreItemTypeButton*> tabs;
  game::Fader* fader = nullptr;
};

TEST_F(Store, OpensOnHeadwearWhateverTypeWasLastAndTheSwitchShowsThatTypeForTheOtherSide) {
  game::GameManager::Instance(*world)->GameData().gold = 75;  // what wins paid; purchases spend "Coins"
  engine::AppStorage::of(*world).preferences().setInt("Coins", 340);
  // Entry must show headwear without changing this value: two elements appear on opening, but the
  // switch then shows three, the eyes.
  store->currentItemType = game::ItemType::Eyes;
  enter();
  EXPECT_EQ(store->goldText->text, "340") << "the balance a purchase spends";
  EXPECT_EQ(shownFor(game::Side::Left), 2u) << "the two headwear, the empty entry passed by";
  EXPECT_EQ(elements().size(), 2u);
  store->switchPlayerButton->Click();
  run(Frame);
  EXPECT_EQ(store->playerSide, game::Side::Right);
  EXPECT_EQ(store->switchPlayerButtonText->text, "PLAYER 2");
  EXPECT_EQ(shownFor(game::Side::Right), 3u);
  EXPECT_EQ(elements().size(), 3u);
  // Back on the left side there are three elements, not the two of the opening, because the type
  // stays eyes.
  store->switchPlayerButton->Click();
  EXPECT_EQ(store->switchPlayerButtonText->text, "PLAYER 1");
  EXPECT_EQ(shownFor(game::Side::Left), 3u);
}

TEST_F(Store, TabsShownAfterTheEntryAnswerToo) {
  // This tab is inactive when the store is entered, so its click works later only if entry binds
  // hidden tabs as well.
  tabs[1]->gameObject().setActive(false);  // comes later than the panel itself
  enter();
  EXPECT_FALSE(store->storePanel->gameObject().activeSelf());
  run(0.6);
  ASSERT_TRUE(store->storePanel->gameObject().activeSelf());
  // No frame runs between the click and the checks, so the label, the type and the elements must
  // all change within the click itself.
  tabs[0]->button->Click();
  EXPECT_EQ(store->itemPanelText->text, "EYES");
  EXPECT_EQ(store->currentItemType, game::ItemType::Eyes);
  EXPECT_EQ(elements().size(), 3u);
  tabs[1]->gameObject().setActive(true);
  tabs[1]->button->Click();
  EXPECT_EQ(store->itemPanelText->text, "COLOURS");
  EXPECT_EQ(elements().size(), 1u);
}

TEST_F(Store, EnteringAndLeavingOftenLeavesOneBindingAndOneSubscriptionEachAndTheAuthoredOnesStay) {
  // Stands for a call set up by hand on the button. Leaving the store must remove its own binding
  // and keep this one.
  tabs[0]->button->onClick.push_back({&tabs[0]->gameObject(), "Authored", {}});
  // Three rounds, so a binding or subscription left over from each visit would add up. The runs
  // give each change of screen time to finish before the next begins.
  for (int visit = 0; visit < 3; ++visit) {
    enter();
    run(1.5);
    leave();
    run(2.5);
  }
  for (auto* tab : tabs) EXPECT_EQ(callsTo(*tab->button, "OnClickStoreItemButton"), 0u);
  EXPECT_EQ(callsTo(*tabs[0]->button, "Authored"), 1u);
  EXPECT_EQ(game::StoreItemElement::OnBuyItem(*world).subscriberCount(), 0u);
  enter();
  // Calls the state directly, past the controller. If entry only added its bindings, each count
  // below would be 2.
  store->OnEnter();  // entered twice without a way out between
  for (auto* tab : tabs) EXPECT_EQ(callsTo(*tab->button, "OnClickStoreItemButton"), 1u);
  EXPECT_EQ(callsTo(*store->switchPlayerButton, "OnSwitchPlayerSide"), 1u);
  EXPECT_EQ(game::StoreItemElement::OnBuyItem(*world).subscriberCount(), 1u);
  EXPECT_EQ(game::StoreItemElement::OnEquipItem(*world).subscriberCount(), 1u);
  engine::AppStorage::of(*world).preferences().setInt("Coins", 75);
  // The balance is changed before the event is raised, so the new text shows that the handler
  // reads the preference again.
  game::StoreItemElement::OnBuyItem(*world).raise();
  EXPECT_EQ(store->goldText->text, "75");
  // Equipping Red, the only colour, has to move the panel to colours, which leaves one element.
  game::StoreItemElement::OnEquipItem(*world).raise(*items[3]);
  EXPECT_EQ(elements().size(), 1u) << "the colour equipped is the type shown";
}

TEST_F(Store, AnElementDressesTheFighterOfItsOwnSide) {
  engine::AppStorage::of(*world).preferences().setInt("ischeckEquip", 1);
  game::GameData& saved = game::GameManager::Instance(*world)->GameData();
  // A copy taken before anything is equipped, to show at the end that the left fighter kept his
  // colour.
  const std::string leftColour = saved.player1CharacterData->color;
  game::ChangeItems::selections(*world).clrValue = "Red";
  enter();
  store->OnSwitchPlayerSide();
  // The tab's object is passed in, as its button would do, and tells the store which type to show.
  store->OnClickStoreItemButton(&tabs[1]->gameObject());
  ASSERT_EQ(elements().size(), 1u);
  // Must be selected before the equip click, since the button name checked below is the name of
  // this object.
  engine::UiEvents::of(*world).setSelected(&world->createObject("ColorEquip"));
  elements()[0]->OnClickEquipButton();
  EXPECT_EQ(game::StoreItemElement::btnName(*world), "ColorEquip");
  EXPECT_EQ(saved.player2CharacterData->color, "Red");
  EXPECT_EQ(saved.player2CharacterData->GetItem(game::ItemType::Color), "Red");
  EXPECT_EQ(saved.player1CharacterData->color, leftColour);
}

// A side switch, shown, hands its own side to the store state and to the
// option selector, whichever side was edited before.
TEST_F(Store, ASideSwitchShownMakesItsSideTheEditedOne) {
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "player 1's switch" : "player 2's switch");
    store->playerSide = left ? game::Side::Right : game::Side::Left;
    game::CheckBoxEnable::ischecksides(*world) = !left;
    engine::GameObject& pages = world->createObject("Pages");
    pages.setActive(false);
    pages.addComponent<game::CheckBoxEnable>().ischeckSide = left;
    pages.setActive(true);
    EXPECT_EQ(store->playerSide, left ? game::Side::Left : game::Side::Right);
    EXPECT_EQ(game::CheckBoxEnable::ischecksides(*world), left);
  }
}

// Neither the store button's cover nor the store's own way out lifts onto
// the fight: the match screen and the gameplay background stay off.
TEST_F(Store, ItsFadesNeverUncoverTheFight) {
  // The click covers the screen at once, and after 1.2 seconds the cover must be gone with the
  // store panel showing and nothing of the fight.
  world->createObject("StoreButton").addComponent<game::StoreButton>().OnClick();
  EXPECT_TRUE(fader->HasFadedIn);
  run(1.2);
  EXPECT_FALSE(fader->HasFadedIn);
  EXPECT_FALSE(fightShown());
  EXPECT_FALSE(game::GameManagers2::Instance(*world)->gamePlaybg->activeSelf());
  EXPECT_TRUE(fader->storePanel->activeSelf());

  // Called directly, so only the store's own way out is at work. It must end on the menu panel,
  // again with the fight hidden.
  store->OnExit();
  run(1.2);
  EXPECT_FALSE(fader->HasFadedIn);
  EXPECT_FALSE(fightShown());
  EXPECT_FALSE(game::GameManagers2::Instance(*world)->gamePlaybg->activeSelf());
  EXPECT_TRUE(fader->menuPanel->activeSelf());
  EXPECT_FALSE(game::MenuButton::request(*world).ischeckPause) << "the request is used up";
}

// An owned item whose asset is gone is dropped as the save is read, so no
// empty entry ever reaches the owned list.
TEST_F(Store, AnOwnedItemThatNoLongerResolvesLeavesNoEmptyEntry) {
  // Ending the run writes the save, so there is a file to edit. Pointers that SetUp took from the
  // old world must not be used after this.
  close();
  const std::filesystem::path file = data / game::GameManager::Filename;
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  const std::string saved = text.str();
  // Without an item list in the save, the replacement below would prove nothing.
  ASSERT_NE(saved.find("\"items\""), std::string::npos);
  // Gives each numeric instanceID in the save one number that is meant to match no asset. The old
  // text is already held in saved, because opening the file for writing empties it.
  std::ofstream(file) << std::regex_replace(saved, std::regex(R"("instanceID": *[0-9]+)"),
                                            R"("instanceID": 987654321)");
  open();
  const auto& owned = game::GameManager::Instance(*world)->GameData().items;
  // A default AssetRef equals an empty entry, so the count is of owned items that failed to
  // resolve and were kept.
  EXPECT_EQ(std::count(owned.begin(), owned.end(), engine::AssetRef<game::Item>()), 0);
}

}  // namespace
