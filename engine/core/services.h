#pragma once
// The services of one world: at most one instance of each type, owned by the
// world and destroyed with it, after its objects, newest first. Everything the
// game would otherwise keep in statics lives here, so worlds can run side by
// side (tests, simulations on threads).

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class World;

class Services {
public:
  explicit Services(World& world) : world_(world) {}
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services() {
    while (!entries_.empty()) entries_.pop_back();  // newest first
  }

  // The world's T, made on first use from the world (T(World&)) or from nothing.
  // A type that can be made neither way must be emplaced first.
  template <class T>
  T& get() {
    if (T* found = find<T>()) return *found;
    if constexpr (std::is_constructible_v<T, World&>) {
      return emplace<T>(world_);
    } else if constexpr (std::is_default_constructible_v<T>) {
      return emplace<T>();
    } else {
      throw std::logic_error(std::string("no ") + typeid(T).name() + " service in this world");
    }
  }

  template <class T>
  T* find() const {
    for (const auto& entry : entries_) {
      if (entry.key == keyOf<T>()) return static_cast<T*>(entry.holder->value());
    }
    return nullptr;
  }

  // Makes the world's T, replacing one that was there.
  template <class T, class... Args>
  T& emplace(Args&&... args) {
    remove<T>();
    auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
    T& value = holder->object;
    entries_.push_back({keyOf<T>(), std::move(holder)});
    return value;
  }

  template <class T>
  void remove() {
    std::erase_if(entries_, [](const Entry& e) { return e.key == keyOf<T>(); });
  }

private:
  // One address per type: found by comparing pointers, where comparing
  // type_info may compare names (services are looked up every frame).
  template <class T>
  static constexpr char key_ = 0;
  template <class T>
  static const void* keyOf() {
    return &key_<T>;
  }

  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual void* value() = 0;
  };
  template <class T>
  struct Holder final : HolderBase {
    template <class... Args>
    explicit Holder(Args&&... args) : object(std::forward<Args>(args)...) {}
    void* value() override { return &object; }
    T object;
  };
  struct Entry {
    const void* key;
    std::unique_ptr<HolderBase> holder;
  };

  World& world_;
  std::vector<Entry> entries_;
};

}  // namespace engine
