#pragma once
// Templates (reusable object trees) and scenes, kept as prototype trees that
// never run; the world instantiates copies of them.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/game_object.h"

namespace engine {

class Template : public Asset {
public:
  const GameObject& root() const { return *root_; }
  bool isBuilt() const { return root_ != nullptr; }  // false while its own file is being read

private:
  friend class AssetDatabase;
  std::unique_ptr<GameObject> root_;
};

class SceneAsset : public Asset {
public:
  static std::string pathOf(std::string_view sceneName) { return "scenes/" + std::string(sceneName) + ".json"; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
  friend class AssetDatabase;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
