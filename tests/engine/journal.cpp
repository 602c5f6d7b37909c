/*
 * Keeps one process-wide list of callback lines and builds detached Recorder trees for tests to
 * instantiate. Nothing here empties the list, so a test that compares it has to clear it first.
 */
#include "tests/engine/journal.h"

namespace testing_support {

std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

void registerTestTypes() { engine::typeRegistry().component<Recorder>("Recorder"); }

std::unique_ptr<engine::GameObject> makeRecorderTree(const std::string& rootName,
                                                     const std::vector<std::string>& childNames) {
  // Comes before the first addComponent<Recorder>, so the type is registered by then.
  registerTestTypes();
  auto root = std::make_unique<engine::GameObject>(rootName);
  root->addComponent<Recorder>();
  for (const auto& name : childNames) {
    auto child = std::make_unique<engine::GameObject>(name);
    child->addComponent<Recorder>();
    root->addChild(std::move(child));
  }
  return root;
}

}  // namespace testing_support
