#pragma once
// Loads authored content from the assets folder: data assets, templates and
// scenes in one JSON form (comments allowed), checked field by field.
//
//   { "GameSettings": { "goldPerStar": 100 } }             a data asset
//   { "template": { "name": "Fighter", ... } }              one object tree
//   { "scene": [ { "name": "Manager", ... }, ... ] }        the objects of a scene
//
// An object: { "name", "tag", "active", "transform": { "position", "rotation",
// "scale" }, "components": [ { "TypeName": { fields, "enabled" } } ], "children" }.
// Asset references are paths under the folder ("items/hat.json"); object
// references are paths in the same file from a top object ("Fighter/skeleton/head").
// An object made from a template ({ "name", "template": "templates/x.json" })
// may add "components" and "children" after the template's own, and set fields
// of the copy's components anew: "overrides": [ { "path": "child/grandchild",
// "TypeName": { fields } } ] ("path" omitted: the copy itself).

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/scene_source.h"

namespace engine {

// The problems of one file; its message also names the problems of the files
// it refers to, so a run that cannot load a scene says which file is at fault.
class AssetLoadError : public std::runtime_error {
public:
  explicit AssetLoadError(std::vector<AssetError> errors, std::vector<AssetError> causes = {});
  const std::vector<AssetError>& errors() const { return errors_; }
  const std::vector<AssetError>& causes() const { return causes_; }

private:
  std::vector<AssetError> errors_;
  std::vector<AssetError> causes_;  // of the files it refers to, and theirs
};

class World;

class AssetDatabase : public SceneSource {
public:
  explicit AssetDatabase(std::filesystem::path root);
  ~AssetDatabase() override;

  // The content a world was made with, or null.
  static AssetDatabase* of(const World& world);
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Loads once and keeps it; throws AssetLoadError listing every problem of the file.
  Asset& loadAny(std::string_view path);
  template <class T>
  T& load(std::string_view path) {
    Asset& asset = loadAny(path);
    if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
    throw AssetLoadError({{std::string(path), "", "is not a " + std::string(registeredTypeName(typeid(T)))}});
  }
  // The asset with this stable identity, or null when there is none.
  Asset* loadById(int id);

  const std::vector<std::unique_ptr<GameObject>>& sceneRoots(std::string_view name) override;

  // Every asset file under the folder, relative, with '/'.
  std::vector<std::string> paths() const;
  // Loads everything and returns every problem found (empty when all is well).
  std::vector<AssetError> checkAll();

private:
  friend class AssetFileReader;
  struct Entry {
    std::unique_ptr<Asset> asset;
    std::vector<AssetError> errors;
    std::vector<AssetError> causes;
  };

  Entry& read(const std::string& path);

  std::filesystem::path root_;
  std::map<int, std::string> pathsById_;
  std::vector<AssetError> indexErrors_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
