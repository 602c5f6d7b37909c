#pragma once
// The running scene: its objects, the frame with its fixed physics steps, the
// routines and delayed calls, destruction at the end of the frame, look-ups
// and scene loading.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/services.h"
#include "engine/core/time.h"

namespace engine {

class SceneSource;
class World;

// A subsystem that takes part in the frame at fixed points (input, physics,
// animation, drawing).
class FrameSystem {
public:
  virtual ~FrameSystem() = default;
  virtual void beginFrame(World&) {}                   // input is sampled
  virtual void physicsStep(World&, double /*step*/) {}  // after the per-step callbacks
  virtual void lateFrame(World&) {}                    // after the late per-frame callbacks
  virtual void draw(World&) {}
};

// The app's moments that the services above the core act on (input sampling,
// saving, ...). Background, foreground and quit are raised after the
// components heard of them.
struct WorldHooks {
  Event<> frameBegin;  // before input-dependent work of the frame
  Event<> frameEnd;    // after the end-of-frame destroys and scene loads
  Event<> background;
  Event<> foreground;
  Event<> quit;
};

// The registered instance of a singleton component type; reads as unset once
// its object is destroyed.
template <class T>
struct Singleton {
  Ref<T> instance;
};

// A scene object of type T looked up once and kept while it lives.
template <class T>
struct KeptFind {
  Ref<T> found;
};

class World {
public:
  // `scenes` is needed for loading scenes; tests of the object model may pass none.
  explicit World(SceneSource* scenes = nullptr);
  ~World();  // every object is disabled and destroyed, persistent ones too
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SceneSource* scenes() const { return scenes_; }

  // ---- per-world services and singletons ----
  Services& services() { return services_; }
  template <class T>
  T& service() {
    return services_.get<T>();
  }
  template <class T>
  Ref<T>& singleton() {
    return services_.get<Singleton<T>>().instance;
  }
  // Registers `component` as the world's T; when another one is registered
  // already, destroys the component's object instead and returns false.
  template <class T>
  bool claimSingleton(T& component) {
    Ref<T>& slot = singleton<T>();
    if (slot && slot.get() != &component) {
      destroy(component.gameObject());
      return false;
    }
    slot = &component;
    return true;
  }
  WorldHooks& hooks() { return hooks_; }

  // ---- the frame ----
  void frame(double realDelta);
  void runFrames(int count, double realDelta);
  void addSystem(FrameSystem& system);
  void removeSystem(FrameSystem& system);
  template <class T>
  T* findSystem() const {
    for (FrameSystem* s : systems_) {
      if (auto* t = dynamic_cast<T*>(s)) return t;
    }
    return nullptr;
  }

  // Tells the live components of `object` that `other` entered one of its triggers.
  void sendTriggerEnter(GameObject& object, Collider& other);

  // ---- objects ----
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A copy of `original` and its subtree: local placement kept, under `parent`.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // A copy placed at a world position and rotation.
  GameObject& instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent = nullptr);
  template <class T>
  T& instantiate(const T& component, Vec3 position, float rotation, GameObject* parent = nullptr) {
    GameObject& copy = instantiate(component.gameObject(), position, rotation, parent);
    return *copy.getComponent<T>();
  }

  // Takes effect at the end of the current frame, or of the next one when
  // asked between frames (after `delay` seconds of scaled time).
  void destroy(GameObject& object, double delay = 0);
  void destroy(Component& component);
  // The object's whole tree survives scene loads.
  void dontDestroyOnLoad(GameObject& object);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Goes up whenever an object enters or leaves the world, moves to another
  // parent, or gains or loses a component: what caches of the hierarchy compare
  // (activation and enabling leave it alone).
  std::uint64_t structureVersion() const { return structureVersion_; }

  // ---- look-ups (in creation order) ----
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (!isFindable(*c, includeInactive)) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (!isFindable(*c, includeInactive)) continue;
      if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
  }
  // The first T, looked up again only once the one found last is gone: for
  // a scene object many components ask for (the particle spawner).
  template <class T>
  T* findObjectOfTypeKept(bool includeInactive = false) {
    Ref<T>& kept = services_.get<KeptFind<T>>().found;
    if (!kept) kept = findObjectOfType<T>(includeInactive);
    return kept.get();
  }
  // Active objects only. Objects whose destroy is pending are never found.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;

  // ---- scenes ----
  // Loads "scenes/<name>.json": at the end of the current frame, or at once
  // when asked between frames and outside any callback. Every object not kept by dontDestroyOnLoad is destroyed.
  void loadScene(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }

  // ---- calls by name ----
  // Calls the operation on every component of `target` that offers it.
  void sendMessage(GameObject& target, std::string_view operation, const CallArg& arg = {});

  // ---- the app's lifecycle ----
  void applicationPause(bool paused);
  void applicationQuit();

private:
  friend class GameObject;
  friend class Component;

  struct RoutineEntry;
  struct PendingInvoke {
    std::shared_ptr<ObjectHandle> target;
    std::string operation;
    double due;
  };
  struct DelayedDestroy {
    std::shared_ptr<ObjectHandle> target;
    double due;
  };

  static bool isFindable(const Component& c, bool includeInactive) {
    return !c.destroyed_ && !c.gameObject().isDestroyRequested() && (includeInactive || c.gameObject().activeInHierarchy());
  }

  // lifecycle
  void adopt(GameObject& object);
  void enlist(Component& c);
  void componentAdded(Component& c);
  void structureChanged() { ++structureVersion_; }
  std::unique_ptr<GameObject> takeRoot(GameObject& object);
  GameObject& place(std::unique_ptr<GameObject> copy, GameObject* parent);
  void activateTree(GameObject& object);
  void deactivateTree(GameObject& object);
  void activeStateChanged(GameObject& object, bool wasActive);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void componentEnabledChanged(Component& c);
  void markDestroyRequested(GameObject& object);
  void processDestroys();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& c);
  void disableForDestroy(GameObject& object);
  void callDestroy(GameObject& object);
  void freeDestroyed();
  void performSceneLoad(const std::string& name);

  // frame phases
  void runPendingStarts();
  void runFixedSteps();
  void runRoutinesAndInvokes();
  void endOfFrame();
  void setRoutineClock();

  // routines and delayed calls
  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(Component& owner, RoutineId id);
  void stopRoutinesOf(const Component& owner);
  void resume(RoutineEntry& entry);
  void sweepRoutines();
  void invoke(Component& c, std::string_view operation, double seconds);
  void cancelInvoke(const Component& c, std::string_view operation);
  bool isInvoking(const Component& c, std::string_view operation) const;
  void callOperation(Component& c, const Operation& op, std::string_view name, const CallArg& arg);

  // runs one callback, logging (not propagating) what it throws
  template <class F>
  void guarded(Component& c, const char* callback, F&& f);
  // Calls `call` on each live, started component of `list` not known to skip
  // it, then drops from the list those found disabled or skipping it (their
  // bit in `skip`).
  template <class F>
  void runEach(std::vector<Component*>& list, std::uint8_t skip, const char* callback, F&& call);
  void listForCallbacks(Component& c);  // into each callback list it may act in, in creation order
  // Where `c` stands in a list kept in creation order.
  static std::vector<Component*>::iterator placeIn(std::vector<Component*>& list, const Component& c);

  SceneSource* scenes_;
  Time time_;
  RoutineClock routineClock_;
  WorldHooks hooks_;
  std::vector<FrameSystem*> systems_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order
  // The enabled components (in creation order) that may do something in that
  // callback: one whose base version ran once leaves the list for good, a
  // disabled one until it is enabled again.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::uint64_t nextOrder_ = 0;
  std::vector<std::shared_ptr<ObjectHandle>> pendingStarts_;
  std::vector<std::shared_ptr<ObjectHandle>> pendingDestroys_;
  std::vector<std::shared_ptr<ObjectHandle>> pendingComponentDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<PendingInvoke> invokes_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  RoutineEntry* runningRoutine_ = nullptr;
  RoutineId nextRoutineId_ = 1;
  std::uint64_t structureVersion_ = 0;
  bool inFrame_ = false;
  int callbackDepth_ = 0;
  bool shuttingDown_ = false;
  std::string pendingScene_;
  std::string sceneName_;
  Services services_{*this};  // last: services go before the hooks they subscribe to
};

}  // namespace engine
