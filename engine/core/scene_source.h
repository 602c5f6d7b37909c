#pragma once
// Where a world finds the scenes it loads by name; the content layer provides it.

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class SceneSource {
public:
  virtual ~SceneSource() = default;
  // The top objects of the scene, as prototypes to copy. Throws, naming the
  // file and the reason, when the scene cannot be read.
  virtual const std::vector<std::unique_ptr<GameObject>>& sceneRoots(std::string_view name) = 0;
};

}  // namespace engine
