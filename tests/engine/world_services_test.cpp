// Per-world services and singletons, and look-ups that no longer see objects
// whose destroy is pending.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/journal.h"

using engine::GameObject;
using engine::World;

namespace {

// Exercises World's services, singleton handles, hooks and look-ups. Services are made on first
// request and kept per world: Counter is built from nothing, Registry from the world itself.
// Destroying an object only marks it until a frame carries the request out, so whether a test runs
// a frame decides what it observes. PendingDestroy extends WorldServices so that Marker is
// registered before it is added to an object.
struct Counter {
  int value = 0;
};

// Made from its world; says when it goes.
struct Registry {
  explicit Registry(World& w) : world(&w) {}
  // Asks the world for its roots, so the world's object list must still be usable when services
  // go. A registry without a log stays silent, as in the test that only checks its world.
  ~Registry() {
    if (log) log->push_back("registry " + std::to_string(world->roots().size()) + " roots left");
  }
  World* world;
  std::vector<std::string>* log = nullptr;
};

class Marker : public engine::Component {};

class WorldServices : public ::testing::Test {
protected:
  void SetUp() override { engine::typeRegistry().component<Marker>("ServicesMarker"); }
};

TEST_F(WorldServices, EachWorldHasItsOwn) {
  World a, b;
  a.service<Counter>().value = 3;
  EXPECT_EQ(a.service<Counter>().value, 3) << "made once, kept";
  EXPECT_EQ(b.service<Counter>().value, 0);
  EXPECT_EQ(a.service<Registry>().world, &a) << "made from its own world";
  EXPECT_EQ(b.services().find<Registry>(), nullptr) << "find never makes one";
  // Replaces the counter that holds 3, so the next request must not return the old one.
  a.services().emplace<Counter>(Counter{7});
  EXPECT_EQ(a.service<Counter>().value, 7) << "emplace replaces";
}

TEST_F(WorldServices, OutliveTheObjects) {
  // Declared outside the block because the registry writes to it while the world is being
  // destroyed.
  std::vector<std::string> log;
  {
    World world;
    world.createObject("a");
    world.service<Registry>().log = &log;
  }
  // The world had one object, so a count of 0 shows that objects go before services. The single
  // entry shows the registry was destroyed once.
  EXPECT_EQ(log, std::vector<std::string>{"registry 0 roots left"});
}

TEST_F(WorldServices, ASingletonReadsUnsetOnceItsObjectIsDestroyed) {
  World world;
  GameObject& object = world.createObject("manager");
  world.singleton<Marker>() = &object.addComponent<Marker>();
  ASSERT_TRUE(world.singleton<Marker>());
  world.destroy(object);
  // The frame carries out the destroy; after it the handle must read as null and not keep the old
  // address.
  world.frame(0.02);
  EXPECT_FALSE(world.singleton<Marker>());
  EXPECT_EQ(world.singleton<Marker>().get(), nullptr);
}

TEST(WorldHooks, AreRaisedAtTheirMoments) {
  World world;
  std::vector<std::string> moments;
  world.hooks().frameBegin.subscribe(&moments, [&] { moments.push_back("begin"); });
  world.hooks().frameEnd.subscribe(&moments, [&] { moments.push_back("end"); });
  world.hooks().background.subscribe(&moments, [&] { moments.push_back("background"); });
  world.hooks().foreground.subscribe(&moments, [&] { moments.push_back("foreground"); });
  world.hooks().quit.subscribe(&moments, [&] { moments.push_back("quit"); });
  world.frame(0.02);
  world.applicationPause(true);
  world.applicationPause(false);
  world.applicationQuit();
  // Comparing the whole list also rules out extra calls, such as a background raised by quitting.
  EXPECT_EQ(moments, (std::vector<std::string>{"begin", "end", "background", "foreground", "quit"}));
}

// A level cleared and the next one looked up in the same frame: only the new objects are found.
class PendingDestroy : public WorldServices {
protected:
  void SetUp() override {
    WorldServices::SetUp();
    // Both levels get the same names and tag, and the doomed one is made first, so a look-up that
    // ignored the mark could return the wrong one.
    for (GameObject** level : {&oldLevel, &newLevel}) {
      *level = &world.createObject("Level");
      GameObject& fighter = world.createObject("Fighter", *level);
      fighter.setTag("Player");
      fighter.addComponent<Marker>();
      world.createObject("Hand", &fighter);
    }
    // No frame follows, so the destroy is still pending when the test body starts.
    world.destroy(*oldLevel);
  }

  // The result of find() is dereferenced unchecked, so this suits only a level whose fighter can
  // still be found.
  Marker* marker(GameObject& level) { return level.find("Fighter")->getComponent<Marker>(); }

  World world;
  GameObject* oldLevel = nullptr;
  GameObject* newLevel = nullptr;
};

TEST_F(PendingDestroy, IsHiddenFromEveryLookUp) {
  EXPECT_EQ(world.find("Level"), newLevel);
  EXPECT_EQ(world.find("Fighter"), newLevel->find("Fighter")) << "children of the doomed object too";
  EXPECT_EQ(world.findWithTag("Player"), newLevel->find("Fighter"));
  EXPECT_EQ(world.findObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(world.findObjectOfType<Marker>(), marker(*newLevel));
  EXPECT_EQ(world.findObjectOfType<Marker>(true), marker(*newLevel)) << "inactive included";
  EXPECT_EQ(world.findObjectsOfType<Marker>(true).size(), 1u);
  // Searches that start at the doomed object itself come back empty too, while child() below still
  // reaches its children by index.
  EXPECT_EQ(oldLevel->getComponentInChildren<Marker>(true), nullptr);
  EXPECT_TRUE(oldLevel->getComponentsInChildren<Marker>(true).empty());
  EXPECT_EQ(oldLevel->find("Fighter/Hand"), nullptr);
  EXPECT_TRUE(oldLevel->child(0)->isDestroyRequested()) << "descendants are marked";
}

TEST_F(PendingDestroy, ADelayedDestroyHidesOnlyWhenItIsDue) {
  GameObject& later = world.createObject("Later");
  world.destroy(later, 1.0);
  // 25 frames of 0.02 make 0.5 seconds, short of the delay. The 26 after them reach 1.02, one
  // frame past it, so rounding in the summed time can't decide the result.
  world.runFrames(25, 0.02);
  EXPECT_EQ(world.find("Later"), &later);
  world.runFrames(26, 0.02);
  EXPECT_EQ(world.find("Later"), nullptr);
}

}  // namespace
