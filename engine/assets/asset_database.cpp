#include "engine/assets/asset_database.h"

#include <algorithm>
#include <typeindex>
#include <unordered_set>

#include "engine/assets/object_assets.h"
#include "engine/core/object_copy.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/atomic_file.h"

namespace engine {

// Null when the world's scenes come from something other than an AssetDatabase.
AssetDatabase* AssetDatabase::of(const World& world) { return dynamic_cast<AssetDatabase*>(world.scenes()); }

const std::vector<std::unique_ptr<GameObject>>& AssetDatabase::sceneRoots(std::string_view name) {
  return load<SceneAsset>(SceneAsset::pathOf(name)).roots();
}

namespace {

std::string joinMessages(const std::vector<AssetError>& errors) {
  std::string text;
  for (const AssetError& e : errors) text += (text.empty() ? "" : "\n") + e.message();
  return text;
}

// Asset paths come from content; they must name a file inside the folder.
bool isContainedPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= makes a trailing slash count: for "a/" the second round starts at 2, the path's size,
  // finds an empty part and refuses the path. For "a/b" start ends at 4 and the loop stops.
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

// A path from content, short enough for a message.
std::string shortened(const std::string& path) {
  constexpr std::size_t Longest = 120;
  if (path.size() <= Longest) return path;
  return path.substr(0, Longest) + "... (" + std::to_string(path.size()) + " characters)";
}

std::string lineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Authored JSON read in one pass. A number beyond a double ("1e999") and
// nesting deeper than any content needs are problems with their place like a
// syntax error (nlohmann would throw the first without a place; the second
// would overflow the stack of every reader that walks the tree).
class DocumentReader : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
  static constexpr std::size_t MaxDepth = 256;

  explicit DocumentReader(Json& document) : json_sax_dom_parser(document, /*allow_exceptions=*/false) {}

  std::size_t failedAt = 0;  // the byte of the failure, counted from 1; 0 when unknown
  std::string problem;

  bool start_object(std::size_t size) { return deeper() && json_sax_dom_parser::start_object(size); }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t size) { return deeper() && json_sax_dom_parser::start_array(size); }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    constexpr int NumberOverflow = 406;
    failedAt = position;
    if (e.id == NumberOverflow) {
      failedAt = position - std::min(position, token.size()) + 1;
      problem = "a number too large to read";
    } else {
      const std::string what = e.what();
      problem = what.substr(std::min(what.size(), what.find(':') + 2));
    }
    return false;
  }

private:
  bool deeper() {
    if (++depth_ <= MaxDepth) return true;
    problem = "lists and objects nested more than " + std::to_string(MaxDepth) + " deep";
    return false;
  }

  std::size_t depth_ = 0;
};

}  // namespace

AssetLoadError::AssetLoadError(std::vector<AssetError> errors, std::vector<AssetError> causes)
    : std::runtime_error(joinMessages(errors) + (causes.empty() ? "" : "\nbecause of:\n" + joinMessages(causes))),
      errors_(std::move(errors)),
      causes_(std::move(causes)) {}

// Reads one file of authored content; object references wait until the whole
// tree of the file exists.
class AssetFileReader final : public ReadContext {
public:
  AssetFileReader(AssetDatabase& db, std::string path) : ReadContext(std::move(path)), db_(db) {}

  bool readsTrees = false;
  std::vector<AssetError> causes;  // the problems of the files referred to

  // Keeps the address of the field, which must therefore stay where it is until resolveReferences
  // runs. The location is taken now because the scopes that form it will have closed by then.
  void objectRef(RefBase& ref, std::string path, ObjectBinder bind, std::string_view wanted) override {
    if (!readsTrees) return ReadContext::objectRef(ref, std::move(path), bind, wanted);
    pending_.push_back({&ref, std::move(path), bind, std::string(wanted), location()});
  }

  Asset* assetRef(const std::string& path, bool (*isWanted)(const Asset*), std::string_view wantedName) override {
    if (!isContainedPath(path)) {
      error("\"" + shortened(path) + "\" is not a path inside the assets folder");
      return nullptr;
    }
    std::error_code failure;
    if (!std::filesystem::is_regular_file(db_.root() / path, failure)) {
      // A name too long for the file system is one a player could author: say so, shortly.
      const bool unknown = !failure || failure == std::errc::no_such_file_or_directory;
      error(unknown ? "no asset \"" + shortened(path) + "\""
                    : "\"" + shortened(path) + "\" cannot be looked up: " + failure.message());
      return nullptr;
    }
    try {
      Asset& asset = db_.loadAny(path);
      if (isWanted(&asset)) return &asset;
      error("\"" + path + "\" is not a " + std::string(wantedName));
    } catch (const AssetLoadError& e) {
      error("\"" + path + "\" has errors of its own");
      for (const auto* list : {&e.errors(), &e.causes()}) {
        for (const AssetError& cause : *list) {
          if (causeMessages_.insert(cause.message()).second) causes.push_back(cause);
        }
      }
    }
    return nullptr;
  }

  // `isTop`: the object starts a path of its own; a child's path extends its parent's.
  std::unique_ptr<GameObject> readObject(const Json& j, bool isTop) {
    // The name is looked up ahead of the other fields because the error location and the new
    // object both need it. A name that is not text leaves "Object" here and is reported in the
    // loop below.
    std::string name = "Object";
    if (j.is_object()) {
      if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
    }
    Scope scope(*this, isTop ? name : "/" + name);
    if (!j.is_object()) {
      error("expected an object, found " + describeJson(j));
      return nullptr;
    }
    const bool fromTemplate = j.contains("template");
    auto object = fromTemplate ? instanceOf(j["template"], j) : std::make_unique<GameObject>(name);
    if (!object) return nullptr;
    if (fromTemplate) object->setName(name);
    for (const auto& [key, value] : j.items()) {
      // Overrides are left for after the loop. Without a template they are not skipped, and so end
      // up reported as an unknown field.
      if (key == "template" || (key == "overrides" && fromTemplate)) {
        continue;
      } else if (key == "name") {
        Scope keyScope(*this, key);
        if (!value.is_string()) error("expected text, found " + describeJson(value));
        if (name.empty() || name.find('/') != std::string::npos) error("a name must be non-empty and without '/'");
      } else if (key == "tag") {
        Scope keyScope(*this, key);
        std::string tag;
        FieldTraits<std::string>::read(tag, value, *this);
        object->setTag(tag);
      } else if (key == "active") {
        Scope keyScope(*this, key);
        bool active = true;
        FieldTraits<bool>::read(active, value, *this);
        object->setActive(active);
      } else if (key == "transform") {
        Scope keyScope(*this, key);
        readTransform(object->transform(), value);
      } else if (key == "components") {
        readComponents(*object, value);
      } else if (key == "children") {
        if (!value.is_array()) {
          Scope keyScope(*this, key);
          error("expected a list of objects, found " + describeJson(value));
          continue;
        }
        for (const Json& child : value) {
          // A child that cannot be built is left out and its siblings are still read, so one pass
          // can report the errors of several.
          if (auto built = readObject(child, false)) object->addChild(std::move(built));
        }
      } else {
        Scope keyScope(*this, key);
        error("unknown field \"" + key + "\"");
      }
    }
    // Applied last, so a path may also lead to children given beside the template, and components
    // added there can be overridden too.
    if (auto it = j.find("overrides"); fromTemplate && it != j.end()) readOverrides(*object, *it);
    return object;
  }

  // Fields of a template copy's components set anew, so one template serves
  // many objects that differ in a picture, a label or a click:
  //   "overrides": [ { "path": "Icon", "Image": { "picture": "..." } }, { "Button": { "onClick": [...] } } ]
  // "path" leads from the copy to one of its descendants (none: the copy itself);
  // the component is the first of exactly that type there.
  void readOverrides(GameObject& object, const Json& list) {
    Scope scope(*this, "overrides");
    if (!list.is_array()) return error("expected a list of overrides, found " + describeJson(list));
    for (size_t i = 0; i < list.size(); ++i) {
      Scope entryScope(*this, "[" + std::to_string(i) + "]");
      const Json& entry = list[i];
      if (!entry.is_object()) {
        error("an override is written { \"path\": \"child/grandchild\", \"TypeName\": { fields } }");
        continue;
      }
      GameObject* target = &object;
      if (auto path = entry.find("path"); path != entry.end()) {
        if (!path->is_string()) {
          error("expected the path of a descendant, found " + describeJson(*path));
          continue;
        }
        target = object.find(path->get<std::string>());
        if (!target) {
          error("\"" + object.name() + "\" has no descendant \"" + path->get<std::string>() + "\"");
          continue;
        }
      }
      // With "path" and "Image" the entry has 2 keys, less 1 for the path; with "Button" alone it
      // has 1. Both leave one type, so the loop below handles a single component.
      const size_t typeKeys = entry.size() - (entry.contains("path") ? 1 : 0);
      if (typeKeys != 1) {
        error("an override names exactly one component type");
        continue;
      }
      for (const auto& [typeName, fields] : entry.items()) {
        if (typeName == "path") continue;
        Scope typeScope(*this, ":" + typeName);
        Component* component = componentOfType(*target, typeName);
        if (!component) {
          error("\"" + target->name() + "\" has no " + typeName + " to override");
          continue;
        }
        readRecord(fields, *this, [&](FieldVisitor& v) { component->fields(v); });
      }
    }
  }

  // Compares the dynamic type exactly, so a component of a derived class does not match its base's
  // name. An unregistered type name and a missing component both return null, and readOverrides
  // reports them alike.
  Component* componentOfType(GameObject& object, const std::string& typeName) {
    const ComponentType* type = typeRegistry().componentType(typeName);
    if (!type) return nullptr;
    for (size_t c = 0; c < object.componentCount(); ++c) {
      Component& component = object.component(c);
      if (std::type_index(typeid(component)) == type->type) return &component;
    }
    return nullptr;
  }

  // An object made as a copy of a template: its name, tag, active flag and
  // placement may be given beside it, components given beside it follow the
  // template's own, and so do children.
  std::unique_ptr<GameObject> instanceOf(const Json& path, const Json&) {
    Scope scope(*this, "template");
    if (!path.is_string()) {
      error("expected the path of a template, found " + describeJson(path));
      return nullptr;
    }
    Asset* asset = assetRef(path.get<std::string>(), [](const Asset* a) { return dynamic_cast<const Template*>(a) != nullptr; },
                            "template");
    if (!asset) return nullptr;
    const Template& templ = static_cast<Template&>(*asset);
    // A template being read is already in entries_, but gets its root only once its whole tree is
    // read. Meeting it here without one means that the chain of templates has led back to itself.
    if (!templ.isBuilt()) {
      error("a template cannot contain a copy of itself");
      return nullptr;
    }
    return std::move(copyTrees({&templ.root()}).front());
  }

  // Call once the file's whole tree exists. Paths start from the top objects, not from the object
  // holding the reference. p.bind returning false means the object was found but lacks what the
  // field wants.
  void resolveReferences(const std::vector<GameObject*>& tops) {
    for (const PendingRef& p : pending_) {
      std::string problem;
      GameObject* target = findByPath(tops, p.path, problem);
      if (!target) {
        errorAt(p.location, problem);
      } else if (!p.bind(*p.ref, *target)) {
        errorAt(p.location, "\"" + p.path + "\" has no " + p.wanted);
      }
    }
  }

private:
  struct PendingRef {
    RefBase* ref;
    std::string path;
    ObjectBinder bind;
    std::string wanted;
    std::string location;
  };

  void readTransform(Transform& t, const Json& j) {
    if (!j.is_object()) return error("expected an object, found " + describeJson(j));
    for (const auto& [key, value] : j.items()) {
      Scope scope(*this, key);
      if (key == "position") {
        // Starts from the present value, so whatever the read leaves untouched keeps the placement
        // the object already had, such as one copied from a template.
        Vec3 p = t.localPosition();
        FieldTraits<Vec3>::read(p, value, *this);
        t.setLocalPosition(p);
      } else if (key == "rotation") {
        float r = t.localRotation();
        FieldTraits<float>::read(r, value, *this);
        t.setLocalRotation(r);
      } else if (key == "scale") {
        Vec3 s{1, 1, 1};
        FieldTraits<Vec3>::read(s, value, *this);
        if (value.is_array() && value.size() == 2) s.z = 1;  // [x, y] leaves depth alone
        t.setLocalScale(s);
      } else {
        error("unknown field \"" + key + "\" (a transform has position, rotation and scale)");
      }
    }
  }

  void readComponents(GameObject& object, const Json& list) {
    if (!list.is_array()) {
      Scope scope(*this, "components");
      return error("expected a list of components, found " + describeJson(list));
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      if (!entry.is_object() || entry.size() != 1) {
        // There is no single type name to put in the location, so the entry is told by its index
        // in the list.
        Scope scope(*this, "components[" + std::to_string(i) + "]");
        error("a component is written { \"TypeName\": { fields } }");
        continue;
      }
      const std::string& typeName = entry.begin().key();
      Scope scope(*this, ":" + typeName);
      const ComponentType* type = typeRegistry().componentType(typeName);
      if (!type) {
        error("unknown component type \"" + typeName + "\"");
        continue;
      }
      Component& c = object.addComponent(*type);
      // A copy, because "enabled" is removed from it below: that flag is set on the component
      // itself and must not reach readRecord as one of its fields.
      Json fields = entry.begin().value();
      if (fields.is_object()) {
        if (auto it = fields.find("enabled"); it != fields.end()) {
          Scope enabledScope(*this, "enabled");
          bool enabled = true;
          FieldTraits<bool>::read(enabled, *it, *this);
          c.setEnabled(enabled);
          fields.erase(it);
        }
      }
      readRecord(fields, *this, [&](FieldVisitor& v) { c.fields(v); });
    }
  }

  // Walks one name at a time, and each step must match exactly one object. For "Menu/Icon", Menu
  // is sought among the tops and Icon among Menu's children; two Icons there make the reference
  // ambiguous and fail it. Whenever null is returned, `problem` says how far the walk got.
  static GameObject* findByPath(const std::vector<GameObject*>& tops, const std::string& path, std::string& problem) {
    std::vector<GameObject*> candidates = tops;
    GameObject* current = nullptr;
    size_t start = 0;
    std::string walked;
    while (start <= path.size()) {
      const size_t slash = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, slash - start);
      GameObject* match = nullptr;
      int matches = 0;
      for (GameObject* c : candidates) {
        if (c->name() == name) {
          match = match ? match : c;
          ++matches;
        }
      }
      walked += (walked.empty() ? "" : "/") + name;
      if (matches == 0) {
        problem = "no object at \"" + walked + "\" (reference \"" + path + "\")";
        return nullptr;
      }
      if (matches > 1) {
        problem = "\"" + walked + "\" names " + std::to_string(matches) + " objects (reference \"" + path + "\")";
        return nullptr;
      }
      current = match;
      candidates.clear();
      for (size_t i = 0; i < current->childCount(); ++i) candidates.push_back(current->child(i));
      start = slash + 1;
    }
    return current;
  }

  AssetDatabase& db_;
  std::unordered_set<std::string> causeMessages_;  // of `causes`, so a cause met again is not listed twice
  std::vector<PendingRef> pending_;
};

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root_, ec)) {
    indexErrors_.push_back({root_.string(), "", "is not a folder"});
    return;
  }
  // paths() is sorted, so when two paths share an identity the earlier one keeps it in every run
  // and the later one is reported.
  for (const std::string& path : paths()) {
    const int id = stableAssetId(path);
    auto [it, inserted] = pathsById_.emplace(id, path);
    if (!inserted) {
      indexErrors_.push_back({path, "", "has the same identity number as \"" + it->second + "\"; rename one"});
    }
  }
}

AssetDatabase::~AssetDatabase() = default;

std::vector<std::string> AssetDatabase::paths() const {
  std::vector<std::string> found;
  std::error_code ec;
  // A folder that cannot be opened yields the end iterator, and so an empty list rather than an
  // exception.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    // generic_string writes '/' on every platform, so paths, and the identities hashed from them,
    // match those written in content.
    if (it->is_regular_file()) found.push_back(std::filesystem::relative(it->path(), root_).generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

Asset& AssetDatabase::loadAny(std::string_view path) {
  auto it = entries_.find(path);
  Entry& entry = it != entries_.end() ? it->second : read(std::string(path));
  if (!entry.errors.empty()) throw AssetLoadError(entry.errors, entry.causes);
  return *entry.asset;
}

// Null for an identity outside the index; a known file with errors throws AssetLoadError, as
// loadAny does.
Asset* AssetDatabase::loadById(int id) {
  auto it = pathsById_.find(id);
  return it == pathsById_.end() ? nullptr : &loadAny(it->second);
}

AssetDatabase::Entry& AssetDatabase::read(const std::string& path) {
  Entry& entry = entries_[path];
  AssetFileReader reader(*this, path);
  auto fail = [&](std::string reason) -> Entry& {
    reader.error(std::move(reason));
    entry.errors = reader.errors();
    entry.causes = reader.causes;
    return entry;
  };
  auto finish = [&]() -> Entry& {
    if (entry.asset) {
      entry.asset->path_ = path;
      entry.asset->id_ = stableAssetId(path);
    }
    entry.errors = reader.errors();
    entry.causes = reader.causes;
    return entry;
  };

  if (!isContainedPath(path)) return fail("is not a path inside the assets folder");
  const std::string extension = std::filesystem::path(path).extension().string();
  const FileLoader* loader = extension == ".json" ? nullptr : typeRegistry().fileKind(extension);
  if (extension != ".json" && !loader) return fail("is not a kind of file the game can read");
  std::optional<std::string> file;
  try {
    file = readWholeFile(root_ / path);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  if (!file) return fail("no such asset file");
  const std::string& text = *file;

  if (loader) {
    entry.asset = (*loader)(text, reader);
    if (!entry.asset && reader.errors().empty()) reader.error("could not be read");
    return finish();
  }

  Json document;
  DocumentReader parser(document);
  if (!Json::sax_parse(text, &parser, Json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true)) {
    const std::string place = parser.failedAt ? " at " + lineAndColumn(text, parser.failedAt) : "";
    return fail("not valid JSON" + place + ": " + parser.problem);
  }
  if (!document.is_object() || document.size() != 1) {
    return fail("expected one top key: \"template\", \"scene\" or the name of a data asset type");
  }

  const std::string& kind = document.begin().key();
  const Json& body = document.begin().value();
  if (kind == "template") {
    auto asset = std::make_unique<Template>();
    Template& templ = *asset;
    entry.asset = std::move(asset);
    reader.readsTrees = true;
    templ.root_ = reader.readObject(body, true);
    if (!templ.root_) templ.root_ = std::make_unique<GameObject>();
    reader.resolveReferences({templ.root_.get()});
  } else if (kind == "scene") {
    auto asset = std::make_unique<SceneAsset>();
    SceneAsset& scene = *asset;
    entry.asset = std::move(asset);
    reader.readsTrees = true;
    if (!body.is_array()) return fail("a scene is a list of objects");
    std::vector<GameObject*> tops;
    for (const Json& top : body) {
      if (auto object = reader.readObject(top, true)) {
        tops.push_back(object.get());
        scene.roots_.push_back(std::move(object));
      }
    }
    reader.resolveReferences(tops);
  } else if (const DataAssetType* type = typeRegistry().dataAssetType(kind)) {
    entry.asset = type->create();
    auto* data = dynamic_cast<DataAsset*>(entry.asset.get());
    if (!data) return fail("type \"" + kind + "\" is not a data asset");
    ReadContext::Scope scope(reader, kind);
    readRecord(body, reader, [&](FieldVisitor& v) { data->fields(v); });
  } else {
    return fail("unknown asset type \"" + kind + "\"");
  }
  return finish();
}

// Loads every file under the root and gathers errors instead of stopping. A file naming a broken
// asset adds an error of its own beside that asset's.
std::vector<AssetError> AssetDatabase::checkAll() {
  std::vector<AssetError> errors = indexErrors_;
  for (const std::string& path : paths()) {
    try {
      loadAny(path);
    } catch (const AssetLoadError& e) {
      errors.insert(errors.end(), e.errors().begin(), e.errors().end());
    }
  }
  return errors;
}

}  // namespace engine
