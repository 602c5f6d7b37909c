#pragma once
// A component that writes each callback it gets into a shared journal, so a
// test can assert the exact order of the lifecycle.

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace testing_support {

std::vector<std::string>& journal();

class Recorder : public engine::Component {
public:
  bool recordFrames = false;         // per-frame and per-step callbacks too
  bool destroyObjectInAwake = false;  // what a second singleton does
  bool destroyObjectInUpdate = false;

  void fields(engine::FieldVisitor& v) override {
    v("recordFrames", recordFrames)("destroyObjectInAwake", destroyObjectInAwake)(
        "destroyObjectInUpdate", destroyObjectInUpdate);
  }

protected:
  void awake() override {
    note("awake");
    if (destroyObjectInAwake) world().destroy(gameObject());
  }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    if (recordFrames) note("update");
    if (destroyObjectInUpdate) world().destroy(gameObject());
  }
  void fixedUpdate() override {
    if (recordFrames) note("step");
  }
  void lateUpdate() override {
    if (recordFrames) note("late");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

private:
  void note(const std::string& what) { journal().push_back(gameObject().name() + "." + what); }
};

// Registers the test component types once.
void registerTestTypes();

// A detached tree to instantiate: builds prototypes the way templates are kept.
std::unique_ptr<engine::GameObject> makeRecorderTree(const std::string& rootName,
                                                     const std::vector<std::string>& childNames);

}  // namespace testing_support
