#pragma once
// Authored assets: every file under the assets folder is one asset, known by
// its path (relative, with '/') and by a stable identity number derived from
// that path, so a reference saved in one run resolves to the same asset later.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {

// An Object, so a weak reference (Ref) to an asset made at run time reads as
// unset once the asset is gone.
class Asset : public Object {
public:
  Asset() = default;
  // A copy is an asset of its own, with its own handle.
  Asset(const Asset& other) : Object(), path_(other.path_), id_(other.id_) {}
  Asset& operator=(const Asset& other) {
    path_ = other.path_;
    id_ = other.id_;
    return *this;
  }

  const std::string& path() const { return path_; }
  int id() const { return id_; }

private:
  friend class AssetDatabase;
  std::string path_;
  int id_ = 0;
};

// The identity of the asset at `path`: FNV-1a of the path, kept positive.
int stableAssetId(std::string_view path);

// An asset made of named fields (settings, levels, items, palettes, ...).
class DataAsset : public Asset {
public:
  virtual void fields(FieldVisitor&) {}
};

// A reference to another asset, authored as its path.
template <class T>
class AssetRef {
public:
  AssetRef() = default;
  AssetRef(T* asset) : asset_(asset) {}
  T* get() const { return asset_; }
  T* operator->() const { return asset_; }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

private:
  T* asset_ = nullptr;
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static void read(AssetRef<T>& f, const Json& v, ReadContext& ctx) {
    if (v.is_null()) {
      f = nullptr;
    } else if (!v.is_string()) {
      ctx.error("expected the path of an asset, found " + describeJson(v));
    } else {
      Asset* asset = ctx.assetRef(
          v.get<std::string>(), [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; },
          registeredTypeName(typeid(T)));
      f = dynamic_cast<T*>(asset);
    }
  }
  // Saved as the asset's identity; none (or an asset made at run time) is 0.
  static void save(const AssetRef<T>& f, SavedJson& out) {
    const Asset* asset = f.get();
    out = SavedJson::object();
    out["instanceID"] = asset ? asset->id() : 0;
  }
  static void restore(AssetRef<T>& f, const Json& v, ReadContext& ctx) {
    auto it = v.is_object() ? v.find("instanceID") : v.end();
    const std::optional<int> id = it != v.end() && it->is_number_integer() ? wholeNumberIn(*it, 0, INT32_MAX)
                                                                            : std::nullopt;
    if (!id) {
      return ctx.error("expected {\"instanceID\": identity}, found " + describeJson(it != v.end() ? *it : v));
    }
    // An identity no asset has any more (a removed item) reads as none, and is reported.
    f = dynamic_cast<T*>(ctx.assetById(*id));
    if (!f && *id != 0) {
      ctx.error("no " + std::string(registeredTypeName(typeid(T))) + " has instanceID " + std::to_string(*id));
    }
  }
};

}  // namespace engine
