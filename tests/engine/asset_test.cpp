// Authored content: loading templates, scenes and data assets, the messages
// for broken content, stable identities and scene loads.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/register_types.h"
#include "tests/engine/journal.h"
#include "tests/engine/temp_folder.h"

using engine::AssetDatabase;
using engine::GameObject;
using engine::World;

namespace {

enum class Side { Left, Right };

}  // namespace

// A specialisation must stand in a namespace that encloses the primary template, so the unnamed
// namespace is closed before this and reopened after it.
template <>
struct engine::EnumNames<Side> {
  static constexpr std::string_view typeName = "Side";
  // Listed in the order of the enumerators, Left as 0 and Right as 1. The type name and this list
  // also appear in the error for an unknown value, as in "expected a Side (Left, Right)".
  static constexpr std::array<std::string_view, 2> names{"Left", "Right"};
};

namespace {

// A plain struct without a base class: its fields method alone lets it be read as an entry of a
// list inside an asset.
struct Reward {
  int coins = 0;
  std::string label;
  void fields(engine::FieldVisitor& v) { v("coins", coins)("label", label); }
};

// Holds one field for each kind of value these tests read into a data asset: numbers, a flag, an
// enum, a colour, a vector, a list of structs and a reference to another asset. The defaults
// matter, since a key missing from the JSON leaves its field as it is here.
class Settings : public engine::DataAsset {
public:
  int gold = 0;
  float speed = 1;
  bool enabled = false;
  Side side = Side::Left;
  engine::Color tint;
  engine::Vec2 offset;
  std::vector<Reward> rewards;
  engine::AssetRef<Settings> next;
  void fields(engine::FieldVisitor& v) override {
    // These strings are the JSON keys, and the error messages name a field by them, so the texts
    // in the tests depend on their spelling.
    v("gold", gold)("speed", speed)("enabled", enabled)("side", side)("tint", tint)("offset", offset)(
        "rewards", rewards)("next", next);
  }
};

// Valid content of a second type, used where a reference to Settings must be refused for its type
// rather than for being absent.
class Other : public engine::DataAsset {};

// The component counterpart of Settings: it can point at an object, at a component on another
// object, at a data asset and at a template, which are the links the loader has to resolve.
class Part : public engine::Component {
public:
  int number = 0;
  engine::Ref<GameObject> object;
  engine::Ref<Part> peer;
  engine::AssetRef<Settings> settings;
  engine::AssetRef<engine::Template> spawn;
  void fields(engine::FieldVisitor& v) override {
    v("number", number)("object", object)("peer", peer)("settings", settings)("spawn", spawn);
  }
};

// Marks its own object to outlive scene loads. It does so in awake, so the mark is in place before
// a later load clears the scene.
class Keeper : public engine::Component {
protected:
  void awake() override { world().dontDestroyOnLoad(gameObject()); }
};

// Asks for a scene load from inside a frame, as a button would.
class LoadDuringFrame : public engine::FrameSystem {
public:
  // Empty means there is nothing to ask for.
  std::string scene;
  void draw(World& world) override {
    if (scene.empty()) return;
    const std::string before = world.sceneName();
    // The exchange empties the name before the load is asked for, so the request is made once and
    // later frames skip it.
    world.loadScene(std::exchange(scene, {}));
    EXPECT_EQ(world.sceneName(), before) << "a load asked for during a frame waits for its end";
  }
};

class AssetFiles : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::registerTestTypes();
    engine::registerEngineTypes();
    engine::typeRegistry().dataAsset<Settings>("Settings");
    engine::typeRegistry().dataAsset<Other>("Other");
    engine::typeRegistry().component<Part>("Part");
    engine::typeRegistry().component<Keeper>("Keeper");
  }

  void write(const std::string& path, const std::string& text) {
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories((root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // database reads it.
    std::ofstream(root / path) << text;
  }

  // Every message of loading one file.
  std::string problemsOf(const std::string& path) {
    // A new database on each call, so nothing loaded earlier can influence the result. An empty
    // string means the file loaded without an error.
    AssetDatabase db(root);
    try {
      db.loadAny(path);
    } catch (const engine::AssetLoadError& e) {
      return e.what();
    }
    return "";
  }

  testing_support::TempFolder folder{"ragduel-assets-"};
  const std::filesystem::path& root = folder.path();
};

TEST_F(AssetFiles, TemplateWithFieldsTransformsAndReferences) {
  // The asset names itself as next, which checks that a reference cycle loads and ends. The second
  // reward is left empty on purpose to show the defaults.
  write("settings/base.json", R"({ "Settings": {
      // comments are allowed
      "gold": 100, "speed": 2.5, "enabled": true, "side": "Right", "tint": "#ff800080",
      "offset": [1, -2], "rewards": [ { "coins": 5, "label": "first" }, {} ],
      "next": "settings/base.json" } })");
  // Object paths start at the top object's name. The references on Fighter point at children that
  // appear later in the file, and the child points back up, so links must work in both directions.
  write("templates/fighter.json", R"({ "template": {
      "name": "Fighter", "tag": "Player",
      "transform": { "position": [1, 2], "rotation": 15, "scale": [-1, 1] },
      "components": [ { "Part": { "number": 3, "object": "Fighter/skeleton/head", "peer": "Fighter/skeleton",
                                  "settings": "settings/base.json" } } ],
      "children": [
        { "name": "skeleton", "active": false,
          "components": [ { "Part": { "enabled": false, "peer": "Fighter", "spawn": "templates/fighter.json" } } ],
          "children": [ { "name": "head" } ] } ] } })");

  AssetDatabase db(root);
  const auto& fighter = db.load<engine::Template>("templates/fighter.json");
  const GameObject& top = fighter.root();
  EXPECT_EQ(top.name(), "Fighter");
  EXPECT_EQ(top.tag(), "Player");
  // Two numbers are enough for a position or a scale: the missing z becomes 0 for the position and
  // 1 for the scale.
  EXPECT_EQ(top.transform().localPosition(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(top.transform().localRotation(), 15);
  EXPECT_EQ(top.transform().localScale(), (engine::Vec3{-1, 1, 1}));
  const GameObject* skeleton = top.child(0);
  EXPECT_FALSE(skeleton->activeSelf());

  const Part* part = top.getComponent<Part>();
  EXPECT_EQ(part->number, 3);
  EXPECT_EQ(part->object.get(), skeleton->child(0));
  // The path names an object, but the field wants a Part, so the link goes to the Part on that
  // object.
  EXPECT_EQ(part->peer.get(), skeleton->getComponent<Part>());
  EXPECT_EQ(skeleton->getComponent<Part>()->peer.get(), part);
  EXPECT_FALSE(skeleton->getComponent<Part>()->enabled());
  EXPECT_EQ(skeleton->getComponent<Part>()->spawn.get(), &fighter) << "a template may name itself";

  const Settings& s = *part->settings;
  EXPECT_EQ(s.gold, 100);
  EXPECT_FLOAT_EQ(s.speed, 2.5f);
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.side, Side::Right);
  // The colour text reads as red, green, blue, alpha in pairs of hex digits: in ff800080 both
  // green and alpha are 80, which is 128 of 255, about 0.502.
  EXPECT_NEAR(s.tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(s.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(s.offset, (engine::Vec2{1, -2}));
  ASSERT_EQ(s.rewards.size(), 2u);
  EXPECT_EQ(s.rewards[0].label, "first");
  EXPECT_EQ(s.rewards[1].coins, 0) << "missing fields keep their defaults";
  // The self-reference ends at the very object already loaded, not at a second copy.
  EXPECT_EQ(s.next.get(), &s);
}

TEST_F(AssetFiles, IdentityIsStableAcrossRunsAndFindsTheAsset) {
  write("items/hat.json", R"({ "Other": {} })");
  write("items/cap.json", R"({ "Other": {} })");
  // Two databases on the same folder stand in for two runs of the game.
  AssetDatabase first(root);
  AssetDatabase second(root);
  const int id = first.loadAny("items/hat.json").id();
  EXPECT_EQ(id, engine::stableAssetId("items/hat.json"));
  // The second database has not loaded this file before, so the number alone must lead it to the
  // path.
  EXPECT_EQ(second.loadById(id)->path(), "items/hat.json") << "a later run resolves the same number";
  EXPECT_NE(id, second.loadAny("items/cap.json").id());
  EXPECT_GT(id, 0);
  // A number that belongs to no file gives null instead of an error.
  EXPECT_EQ(second.loadById(12345), nullptr);
}

// One broken file and the pieces its report must contain. The pieces are searched for separately,
// so their order in the message doesn't matter.
struct BrokenCase {
  const char* name;
  const char* text;
  std::vector<std::string> expected;  // each must appear in the messages
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenAsset : public AssetFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAsset, IsReportedWithFilePlaceAndReason) {
  // The wrong-type case refers to this file. It has to exist, or that case would fail as a missing
  // asset instead.
  write("settings/other.json", R"({ "Other": {} })");
  // Each case goes to the same path, which is why the check below can look for one fixed file
  // name.
  write("broken/case.json", GetParam().text);
  const std::string problems = problemsOf("broken/case.json");
  ASSERT_FALSE(problems.empty()) << "accepted broken content";
  EXPECT_NE(problems.find("broken/case.json"), std::string::npos) << problems;
  for (const std::string& part : GetParam().expected) {
    EXPECT_NE(problems.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << problems;
  }
}

const std::string deepLists = "{ \"Settings\": { \"rewards\": " + std::string(300, '[') + std::string(300, ']') + " } }";
const std::string longReference = "{ \"Settings\": { \"next\": \"settings/" + std::string(5000, 'a') + ".json\" } }";

const BrokenCase brokenCases[] = {
    {"BadJson", "{ \"Settings\": {\n  \"gold\": 1,\n  \"speed\": }\n}", {"not valid JSON at line 3, column"}},
    {"NumberBeyondADouble", "{ \"Settings\": {\n  \"speed\": 1e999 } }",
     {"not valid JSON at line 2, column 12: a number too large to read"}},
    {"NestedDeeperThanContentNeeds", deepLists.c_str(), {"not valid JSON: lists and objects nested more than 256 deep"}},
    {"ReferenceTooLongForAFileName", longReference.c_str(),
     {"at Settings.next", "(5014 characters)\" cannot be looked up: File name too long"}},
    {"NotOneTopKey", R"({ "Settings": {}, "Other": {} })", {"expected one top key"}},
    {"UnknownAssetType", R"({ "Setings": {} })", {"unknown asset type \"Setings\""}},
    {"UnknownField", R"({ "Settings": { "gold": 1, "glod": 2 } })", {"at Settings.glod", "unknown field \"glod\""}},
    {"WrongType", R"({ "Settings": { "gold": "lots" } })", {"at Settings.gold", "expected a whole number, found text"}},
    {"FractionForWholeNumber", R"({ "Settings": { "gold": 1.5 } })", {"expected a whole number"}},
    {"NumberBeyondAFloat", R"({ "Settings": { "speed": 1e300, "offset": [1, 1e300] } })",
     {"at Settings.speed", "expected a finite number", "at Settings.offset"}},
    {"UnknownEnumValue", R"({ "Settings": { "side": "Up" } })", {"expected a Side (Left, Right)"}},
    {"WrongTypeInAList", R"({ "Settings": { "rewards": [ {}, { "coins": true } ] } })",
     {"at Settings.rewards[1].coins", "expected a whole number, found true"}},
    {"MissingAsset", R"({ "Settings": { "next": "settings/none.json" } })",
     {"at Settings.next", "no asset \"settings/none.json\""}},
    {"AssetOfTheWrongType", R"({ "Settings": { "next": "settings/other.json" } })",
     {"\"settings/other.json\" is not a Settings"}},
    {"PathOutsideTheFolder", R"({ "Settings": { "next": "../secret.json" } })", {"not a path inside the assets folder"}},
    {"ObjectReferenceInADataAsset", R"({ "template": { "components": [ { "Part": { "settings": 3 } } ] } })",
     {"at Object:Part.settings", "expected the path of an asset"}},
    {"MissingObject", R"({ "template": { "name": "A", "components": [ { "Part": { "object": "A/arm" } } ] } })",
     {"at A:Part.object", "no object at \"A/arm\""}},
    {"AmbiguousPath",
     R"({ "template": { "name": "A", "components": [ { "Part": { "object": "A/arm" } } ],
          "children": [ { "name": "arm" }, { "name": "arm" } ] } })",
     {"\"A/arm\" names 2 objects"}},
    {"TargetLacksTheComponent",
     R"({ "template": { "name": "A", "components": [ { "Part": { "peer": "A/arm" } } ],
          "children": [ { "name": "arm" } ] } })",
     {"\"A/arm\" has no Part"}},
    {"UnknownComponentType", R"({ "template": { "name": "A", "children": [ { "name": "b", "components": [ { "Prat": {} } ] } ] } })",
     {"at A/b:Prat", "unknown component type \"Prat\""}},
    {"UnknownObjectField", R"({ "template": { "name": "A", "visible": true } })", {"at A.visible", "unknown field"}},
    {"BadTransform", R"({ "template": { "name": "A", "transform": { "position": [1], "spin": 2 } } })",
     {"at A.transform.position", "expected [x, y] or [x, y, z]", "at A.transform.spin"}},
    {"UnknownStateBehaviour",
     R"({ "AnimatorController": { "states": [ { "name": "Idle", "behaviours": [ { "Nope": {} } ] } ] } })",
     {"at AnimatorController.states[0].behaviours[0]", "unknown state behaviour \"Nope\""}},
    {"EveryProblemIsListed", R"({ "Settings": { "gold": "x", "speed": "y", "extra": 1 } })",
     {"Settings.gold", "Settings.speed", "Settings.extra"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenAsset, ::testing::ValuesIn(brokenCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AssetFiles, CheckAllListsEveryProblemOfEveryFile) {
  // Correct in itself, but it refers to a file with errors, so it must be listed too, with a
  // message pointing at the file it depends on.
  write("good.json", R"({ "Settings": { "next": "bad/one.json" } })");
  write("bad/one.json", R"({ "Settings": { "gold": "x" } })");
  write("bad/two.json", "{");
  // A file of an unknown kind is an error as well, not something to pass over.
  write("notes.txt", "not content");
  AssetDatabase db(root);
  std::string all;
  // Problems come back as a list here rather than as an exception, so one bad file doesn't hide
  // the next.
  for (const auto& e : db.checkAll()) all += e.message() + "\n";
  EXPECT_NE(all.find("good.json: at Settings.next: \"bad/one.json\" has errors of its own"), std::string::npos) << all;
  EXPECT_NE(all.find("bad/one.json: at Settings.gold"), std::string::npos) << all;
  EXPECT_NE(all.find("bad/two.json: not valid JSON"), std::string::npos) << all;
  EXPECT_NE(all.find("notes.txt: is not a kind of file the game can read"), std::string::npos) << all;
}

// A run that cannot load a file says which file behind its references is at fault.
TEST_F(AssetFiles, LoadingNamesTheProblemBehindEveryReference) {
  write("top.json", R"({ "Settings": { "next": "middle.json" } })");
  write("middle.json", R"({ "Settings": { "next": "bottom.json" } })");
  write("bottom.json", R"({ "Settings": { "gold": "x" } })");
  const std::string problems = problemsOf("top.json");
  EXPECT_NE(problems.find("top.json: at Settings.next: \"middle.json\" has errors of its own\nbecause of:\n"
                          "middle.json: at Settings.next: \"bottom.json\" has errors of its own\n"
                          "bottom.json: at Settings.gold: expected a whole number"),
            std::string::npos)
      << problems;
}

TEST_F(AssetFiles, SceneLoadKeepsPersistentObjectsAndLinksTheNewOnes) {
  // Both objects record their life, but only Manager has a Keeper, so the journal shows which of
  // them the next load removes.
  write("scenes/First.json", R"({ "scene": [
      { "name": "Manager", "components": [ { "Keeper": {} }, { "Recorder": {} } ] },
      { "name": "Menu", "components": [ { "Recorder": {} } ] } ] })");
  // Arena refers to a child of Panel, another top object that comes after it in the file.
  write("scenes/Second.json", R"({ "scene": [
      { "name": "Arena", "components": [ { "Part": { "object": "Panel/button" } } ] },
      { "name": "Panel", "children": [ { "name": "button", "components": [ { "Recorder": {} } ] } ] } ] })");
  AssetDatabase db(root);
  // The journal is shared, so entries from earlier tests are dropped before this one records its
  // own.
  testing_support::journal().clear();
  World world(&db);
  world.loadScene("First");
  EXPECT_EQ(world.sceneName(), "First");
  // A frame has to run for the start calls; awake and enable have already happened during the
  // load.
  world.frame(0.02);
  LoadDuringFrame loader;
  world.addSystem(loader);
  loader.scene = "Second";
  // The loader asks for the scene while this frame draws and sees the old name still in place. The
  // switch is done by the time the call returns.
  world.frame(0.02);
  // The loader is a local declared after the world and so destroyed before it; the world must not
  // keep hold of it.
  world.removeSystem(loader);

  EXPECT_EQ(world.sceneName(), "Second");
  std::vector<std::string> names;
  for (const auto& r : world.roots()) names.push_back(r->name());
  // The kept object comes first, followed by the new ones in file order.
  EXPECT_EQ(names, (std::vector<std::string>{"Manager", "Arena", "Panel"}));
  const auto* part = world.find("Arena")->getComponent<Part>();
  EXPECT_EQ(part->object.get(), world.find("button")) << "references between top objects follow the copies";
  // Awake and enable run object by object, then start for both in the first frame. At the switch
  // Menu is disabled and destroyed before button wakes, while Manager gets no call at all. There
  // is no start for button, because no frame has run since it was made.
  EXPECT_EQ(testing_support::journal(),
            (std::vector<std::string>{"Manager.awake", "Manager.enable", "Menu.awake", "Menu.enable",
                                      "Manager.start", "Menu.start", "Menu.disable", "Menu.destroy",
                                      "button.awake", "button.enable"}));
}

TEST_F(AssetFiles, SceneObjectsMadeFromTemplatesKeepTheirPartsAndTakeTheirPlacement) {
  write("templates/box.json", R"({ "template": { "name": "Box", "transform": { "scale": [2, 2] },
      "components": [ { "Part": { "number": 4, "object": "Box/lid" } } ], "children": [ { "name": "lid" } ] } })");
  // Left and Right are copies of the same box. Paths in this file use the copy's new name, so the
  // lid is Left/lid here although the template calls it Box/lid.
  write("scenes/Room.json", R"({ "scene": [
      { "name": "Left", "template": "templates/box.json", "transform": { "position": [-3, 1] },
        "children": [ { "name": "extra", "components": [ { "Part": { "object": "Left/lid" } } ] } ] },
      { "name": "Right", "template": "templates/box.json", "active": false },
      { "name": "Pointer", "components": [ { "Part": { "object": "Left/lid" } } ] } ] })");
  AssetDatabase db(root);
  World world(&db);
  world.loadScene("Room");
  GameObject* left = world.find("Left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->transform().localPosition(), (engine::Vec3{-3, 1, 0}));
  // The scene gives Left a position but no scale, so the position is its own and the template's 2
  // by 2 remains.
  EXPECT_EQ(left->transform().localScale(), (engine::Vec3{2, 2, 1})) << "what is not given comes from the template";
  EXPECT_EQ(left->getComponent<Part>()->number, 4);
  // The template's reference was written as Box/lid, yet it must lead to the lid of this copy and
  // not to the template's.
  EXPECT_EQ(left->getComponent<Part>()->object.get(), left->child(0)) << "references inside follow the copy";
  EXPECT_EQ(world.find("Pointer")->getComponent<Part>()->object.get(), left->child(0));
  // One child from the template plus one from the scene: lid at 0, extra at 1.
  ASSERT_EQ(left->childCount(), 2u);
  EXPECT_EQ(left->child(1)->name(), "extra") << "children given beside the template follow its own";
  EXPECT_EQ(left->child(1)->getComponent<Part>()->object.get(), left->child(0));
  EXPECT_EQ(world.find("Right"), nullptr) << "inactive";
}

// One template, many objects: each copy may add components and set some
// fields of its own components or of its descendants', and references in them
// name objects of the file that makes the copy.
TEST_F(AssetFiles, TemplateCopiesOverrideFieldsOfTheirComponents) {
  // Both the box and its lid have a Part, with the numbers 4 and 1, so an override that reached
  // the wrong one would show.
  write("templates/box.json", R"({ "template": { "name": "Box",
      "components": [ { "Part": { "number": 4, "object": "Box/lid" } } ],
      "children": [ { "name": "lid", "components": [ { "Part": { "number": 1 } } ] } ] } })");
  // An override without a path applies to the copy's own component; a path is relative to the
  // copy, so lid means Left's lid. Pointer, however, is looked up in the scene, where it is listed
  // last.
  write("scenes/Room.json", R"({ "scene": [
      { "name": "Left", "template": "templates/box.json", "components": [ { "Keeper": {} } ],
        "overrides": [ { "Part": { "number": 7 } }, { "path": "lid", "Part": { "object": "Pointer" } } ] },
      { "name": "Right", "template": "templates/box.json" },
      { "name": "Pointer" } ] })");
  AssetDatabase db(root);
  World world(&db);
  world.loadScene("Room");
  GameObject* left = world.find("Left");
  GameObject* right = world.find("Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->getComponent<Part>()->number, 7);
  EXPECT_EQ(left->getComponent<Part>()->object.get(), left->child(0)) << "a field not overridden stays as copied";
  // The lid's override names only the object, so the number from the template stays.
  EXPECT_EQ(left->child(0)->getComponent<Part>()->number, 1);
  EXPECT_EQ(left->child(0)->getComponent<Part>()->object.get(), world.find("Pointer"));
  // Checked with an assert because the next line subtracts one from the count, which would wrap
  // around if it were zero.
  ASSERT_GT(left->componentCount(), 1u);
  EXPECT_NE(dynamic_cast<Keeper*>(&left->component(left->componentCount() - 1)), nullptr)
      << "a component given beside the template follows its own";
  EXPECT_EQ(right->getComponent<Part>()->number, 4) << "the template itself is untouched";
  // The template gives the lid's Part no object, so a value here would mean that Left's override
  // had leaked into the other copy.
  EXPECT_EQ(right->child(0)->getComponent<Part>()->object.get(), nullptr);
}

TEST_F(AssetFiles, BrokenOverridesAreReportedWithTheirPlace) {
  // The lid deliberately has no Part, so overriding one on it has to fail.
  write("templates/box.json", R"({ "template": { "name": "Box", "components": [ { "Part": {} } ],
      "children": [ { "name": "lid" } ] } })");
  // Each object carries one mistake: A overrides a component its lid lacks, B names a child that
  // doesn't exist, C misspells a field, D puts two component types into one override, and E has
  // overrides without a template.
  write("scenes/Bad.json", R"({ "scene": [
      { "name": "A", "template": "templates/box.json", "overrides": [ { "path": "lid", "Part": { "number": 1 } } ] },
      { "name": "B", "template": "templates/box.json", "overrides": [ { "path": "nope", "Part": {} } ] },
      { "name": "C", "template": "templates/box.json", "overrides": [ { "Part": { "nmber": 1 } } ] },
      { "name": "D", "template": "templates/box.json", "overrides": [ { "Part": {}, "Keeper": {} } ] },
      { "name": "E", "overrides": [] } ] })");
  // A single load must report all five, so a mistake in one object doesn't stop the checks of the
  // others.
  const std::string problems = problemsOf("scenes/Bad.json");
  for (const char* part : {"at A.overrides[0]:Part", "\"lid\" has no Part to override", "at B.overrides[0]",
                           "has no descendant \"nope\"", "at C.overrides[0]:Part.nmber", "unknown field",
                           "exactly one component type", "at E.overrides", "unknown field \"overrides\""}) {
    EXPECT_NE(problems.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << problems;
  }
}

TEST_F(AssetFiles, TemplateObjectsAreCheckedToo) {
  // A template may hold a reference to itself, as the fighter's spawn field does, but not a child
  // made from itself: expanding that would never end.
  write("templates/self.json", R"({ "template": { "name": "Self", "children": [ { "template": "templates/self.json" } ] } })");
  write("scenes/Bad.json", R"({ "scene": [ { "name": "A", "template": "templates/none.json" } ] })");
  EXPECT_NE(problemsOf("templates/self.json").find("cannot contain a copy of itself"), std::string::npos);
  // A missing template is reported at the object that asked for it, under the key template.
  const std::string problems = problemsOf("scenes/Bad.json");
  EXPECT_NE(problems.find("at A.template: no asset \"templates/none.json\""), std::string::npos) << problems;
}

TEST_F(AssetFiles, MissingSceneIsReportedAndTheCurrentOneStays) {
  write("scenes/First.json", R"({ "scene": [ { "name": "Manager" } ] })");
  AssetDatabase db(root);
  World world(&db);
  world.loadScene("First");
  engine::LogCapture log;
  // Outside a frame a load takes effect at once, so the outcome can be checked straight away. The
  // failure is logged, not thrown.
  world.loadScene("Nowhere");
  EXPECT_TRUE(log.contains("cannot load scene \"Nowhere\""));
  // Manager is still the only root, so the old scene was not cleared before the new one proved
  // loadable.
  EXPECT_EQ(world.roots().size(), 1u);
}

}  // namespace
