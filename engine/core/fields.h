#pragma once
// Named fields of components and records: one `fields(FieldVisitor&)` listing
// per type drives reading authored JSON, copying for instantiation and
// remapping references inside a copied tree.

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/storage/json_text.h"

namespace engine {

using Json = nlohmann::json;
// The saved form keeps keys in field order and floats as floats, so 1.3 stays "1.3".
using SavedJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

class Asset;
class GameObject;

// Where a problem sits in authored content, and what it is.
struct AssetError {
  std::string file;
  std::string location;
  std::string reason;
  std::string message() const;
};

// Binds a reference to the object found at a path (or fails when that object
// does not carry what the reference needs).
using ObjectBinder = bool (*)(RefBase& ref, GameObject& target);

// The state of one read of authored JSON: the location for messages, the
// errors found, and how references leave the field they sit in.
class ReadContext {
public:
  explicit ReadContext(std::string file) : file_(std::move(file)) {}
  virtual ~ReadContext() = default;

  void error(std::string reason);
  void errorAt(std::string location, std::string reason);
  const std::vector<AssetError>& errors() const { return errors_; }
  std::vector<AssetError> takeErrors() { return std::move(errors_); }  // a hostile file may hold millions
  const std::string& file() const { return file_; }
  const std::string& location() const { return location_; }

  // A reference to an object of the same file, bound once the whole file is built.
  virtual void objectRef(RefBase& ref, std::string path, ObjectBinder bind, std::string_view wanted);
  // A reference to another asset: loaded, checked for type, returned (null on error).
  virtual Asset* assetRef(const std::string& path, bool (*isWanted)(const Asset*), std::string_view wantedName);
  // A saved reference: the asset with that identity, or null when none has it.
  virtual Asset* assetById(int id);

  class Scope {
  public:
    Scope(ReadContext& ctx, std::string_view segment);
    ~Scope() { ctx_.location_.resize(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    ReadContext& ctx_;
    size_t previous_;
  };

private:
  std::string file_;
  std::string location_;
  std::vector<AssetError> errors_;
};

// Maps originals to copies while a tree is instantiated.
using RemapTable = std::unordered_map<const Object*, Object*>;

// How one C++ type behaves as a field: read from authored content, copied,
// remapped, and written to and restored from a saved record. The authored
// form names things (enum names, asset paths); the saved form numbers them
// (enum values, asset identities).
struct FieldType {
  void (*read)(void* field, const Json& value, ReadContext& ctx);
  void (*copy)(void* to, const void* from);
  void (*remap)(void* field, const RemapTable& table);  // null when the type holds no references
  void (*save)(const void* field, SavedJson& out);       // null when the type is never saved
  void (*restore)(void* field, const Json& value, ReadContext& ctx);
};

template <class T>
struct FieldTraits;  // specialised below and beside each field-capable type

template <class T>
const FieldType& fieldTypeOf();

class FieldVisitor {
public:
  virtual ~FieldVisitor() = default;
  template <class T>
  FieldVisitor& operator()(std::string_view name, T& field) {
    visit(name, fieldTypeOf<T>(), &field);
    return *this;
  }

protected:
  virtual void visit(std::string_view name, const FieldType& type, void* field) = 0;
};

// A record is any type that lists its fields.
template <class T>
concept Record = requires(T& t, FieldVisitor& v) { t.fields(v); };

// Enumerations read from and show as their names; specialise with
// `static constexpr std::string_view typeName = "...";` and
// `static constexpr std::array<std::string_view, N> names{...}` in value order.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <class E>
  requires NamedEnum<E>
std::string_view enumName(E value) {
  const auto index = static_cast<size_t>(value);
  return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view("?");
}

std::string describeJson(const Json& value);

// ---- field types ----

template <class T>
void copyByAssignment(void* to, const void* from) {
  *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <>
struct FieldTraits<bool> {
  static void read(bool& f, const Json& v, ReadContext& ctx);
  static void save(const bool& f, SavedJson& out) { out = f; }
  static void restore(bool& f, const Json& v, ReadContext& ctx) { read(f, v, ctx); }
};
template <>
struct FieldTraits<int> {
  static void read(int& f, const Json& v, ReadContext& ctx);
  static void save(const int& f, SavedJson& out) { out = f; }
  static void restore(int& f, const Json& v, ReadContext& ctx) { read(f, v, ctx); }
};
template <>
struct FieldTraits<float> {
  // Only finite values a float can hold: a file may carry anything.
  static void read(float& f, const Json& v, ReadContext& ctx);
  static void save(const float& f, SavedJson& out) { out = f; }
  static void restore(float& f, const Json& v, ReadContext& ctx) { read(f, v, ctx); }
};
template <>
struct FieldTraits<std::string> {
  static void read(std::string& f, const Json& v, ReadContext& ctx);
  static void save(const std::string& f, SavedJson& out) { out = f; }
  static void restore(std::string& f, const Json& v, ReadContext& ctx) {
    if (v.is_null()) return f.clear();  // a string that was never set
    read(f, v, ctx);
  }
};
template <>
struct FieldTraits<Vec2> {
  static void read(Vec2& f, const Json& v, ReadContext& ctx);
};
template <>
struct FieldTraits<Vec3> {
  static void read(Vec3& f, const Json& v, ReadContext& ctx);
};
template <>
struct FieldTraits<Color> {
  static void read(Color& f, const Json& v, ReadContext& ctx);
};

void readEnumByName(int& f, const Json& v, ReadContext& ctx, std::string_view typeName,
                    const std::string_view* names, size_t count);

void restoreEnumValue(int& f, const Json& v, ReadContext& ctx, std::string_view typeName, size_t count);

template <NamedEnum E>
struct FieldTraits<E> {
  static void read(E& f, const Json& v, ReadContext& ctx) {
    int value = static_cast<int>(f);
    readEnumByName(value, v, ctx, EnumNames<E>::typeName, EnumNames<E>::names.data(),
                   EnumNames<E>::names.size());
    f = static_cast<E>(value);
  }
  static void save(const E& f, SavedJson& out) { out = static_cast<int>(f); }
  static void restore(E& f, const Json& v, ReadContext& ctx) {
    int value = static_cast<int>(f);
    restoreEnumValue(value, v, ctx, EnumNames<E>::typeName, EnumNames<E>::names.size());
    f = static_cast<E>(value);
  }
};

template <class T>
concept RefField = std::derived_from<T, RefBase>;

template <class T>
struct FieldTraits<Ref<T>> {
  static void read(Ref<T>& f, const Json& v, ReadContext& ctx) {
    if (v.is_null()) {
      f = nullptr;
    } else if (!v.is_string()) {
      ctx.error("expected a path to an object, found " + describeJson(v));
    } else {
      ctx.objectRef(f, v.get<std::string>(), &bind, RefTraits<T>::wantedName());
    }
  }
  static bool bind(RefBase& ref, GameObject& target) {
    Object* o = RefTraits<T>::bindTo(target);
    ref.setObject(o);
    return o != nullptr;
  }
  static void remap(Ref<T>& f, const RemapTable& table) {
    auto it = table.find(f.object());
    if (it != table.end()) f.setObject(it->second);
  }
};

// Records: every listed field is optional; unknown keys are errors when
// reading authored content and are ignored when restoring a saved record
// (a newer save read by an older game keeps working). A record may check its
// restored values in `void restored(ReadContext&)`, see `keepIfValid`.
void readRecord(const Json& v, ReadContext& ctx, const std::function<void(FieldVisitor&)>& listFields);
void remapRecord(const RemapTable& table, const std::function<void(FieldVisitor&)>& listFields);
void saveRecord(SavedJson& out, const std::function<void(FieldVisitor&)>& listFields);
void restoreRecord(const Json& v, ReadContext& ctx, const std::function<void(FieldVisitor&)>& listFields);

template <Record R>
struct FieldTraits<R> {
  static void read(R& f, const Json& v, ReadContext& ctx) {
    readRecord(v, ctx, [&](FieldVisitor& visitor) { f.fields(visitor); });
  }
  static void remap(R& f, const RemapTable& table) {
    remapRecord(table, [&](FieldVisitor& visitor) { f.fields(visitor); });
  }
  static void save(const R& f, SavedJson& out) {
    saveRecord(out, [&](FieldVisitor& visitor) { const_cast<R&>(f).fields(visitor); });
  }
  static void restore(R& f, const Json& v, ReadContext& ctx) {
    restoreRecord(v, ctx, [&](FieldVisitor& visitor) { f.fields(visitor); });
    if constexpr (requires { f.restored(ctx); }) f.restored(ctx);
  }
};

// For `restored`: a value of `key` the record cannot use is reported, with
// what it must be, and put back to `fallback`.
template <class T>
void keepIfValid(bool valid, ReadContext& ctx, std::string_view key, T& field, const T& fallback,
                 std::string_view mustBe) {
  if (valid) return;
  ReadContext::Scope scope(ctx, key);
  ctx.error(Json(field).dump() + " is not " + std::string(mustBe));
  field = fallback;
}

// An optional record: null when absent.
template <Record R>
struct FieldTraits<std::optional<R>> {
  static void read(std::optional<R>& f, const Json& v, ReadContext& ctx) {
    if (v.is_null()) return f.reset();
    if (!f) f.emplace();
    FieldTraits<R>::read(*f, v, ctx);
  }
  static void save(const std::optional<R>& f, SavedJson& out) {
    if (f) FieldTraits<R>::save(*f, out);
    else out = nullptr;
  }
  static void restore(std::optional<R>& f, const Json& v, ReadContext& ctx) {
    if (v.is_null()) return f.reset();
    // A wrong value leaves the field as it was, not as an empty record.
    if (!v.is_object()) return ctx.error("expected an object, found " + describeJson(v));
    if (!f) f.emplace();
    FieldTraits<R>::restore(*f, v, ctx);
  }
};

template <class T>
concept Remappable = requires(T& f, const RemapTable& t) { FieldTraits<T>::remap(f, t); };

template <class T>
concept Savable = requires(const T& f, T& g, SavedJson& out, const Json& v, ReadContext& ctx) {
  FieldTraits<T>::save(f, out);
  FieldTraits<T>::restore(g, v, ctx);
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void read(std::vector<T>& f, const Json& v, ReadContext& ctx) {
    if (!v.is_array()) {
      ctx.error("expected a list, found " + describeJson(v));
      return;
    }
    f.assign(v.size(), T{});
    for (size_t i = 0; i < v.size(); ++i) {
      ReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::read(f[i], v[i], ctx);
    }
  }
  static void remap(std::vector<T>& f, const RemapTable& table)
    requires Remappable<T>
  {
    for (T& item : f) FieldTraits<T>::remap(item, table);
  }
  static void save(const std::vector<T>& f, SavedJson& out)
    requires Savable<T>
  {
    out = SavedJson::array();
    for (const T& item : f) FieldTraits<T>::save(item, out.emplace_back());
  }
  static void restore(std::vector<T>& f, const Json& v, ReadContext& ctx)
    requires Savable<T>
  {
    if (!v.is_array()) return ctx.error("expected a list, found " + describeJson(v));
    f.assign(v.size(), T{});
    for (size_t i = 0; i < v.size(); ++i) {
      ReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
      FieldTraits<T>::restore(f[i], v[i], ctx);
    }
  }
};

template <class T>
const FieldType& fieldTypeOf() {
  static const FieldType type = [] {
    FieldType t{};
    t.read = [](void* f, const Json& v, ReadContext& ctx) { FieldTraits<T>::read(*static_cast<T*>(f), v, ctx); };
    t.copy = &copyByAssignment<T>;
    if constexpr (Remappable<T>) {
      t.remap = [](void* f, const RemapTable& table) { FieldTraits<T>::remap(*static_cast<T*>(f), table); };
    }
    if constexpr (Savable<T>) {
      t.save = [](const void* f, SavedJson& out) { FieldTraits<T>::save(*static_cast<const T*>(f), out); };
      t.restore = [](void* f, const Json& v, ReadContext& ctx) {
        FieldTraits<T>::restore(*static_cast<T*>(f), v, ctx);
      };
    }
    return t;
  }();
  return type;
}

// The fields of one instance, in listing order.
struct FieldSlot {
  std::string_view name;
  const FieldType* type;
  void* field;
};
std::vector<FieldSlot> listFields(const std::function<void(FieldVisitor&)>& listing);

}  // namespace engine
