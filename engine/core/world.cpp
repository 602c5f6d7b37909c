#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/core/object_copy.h"
#include "engine/core/scene_source.h"

namespace engine {

namespace {
constexpr double TimeEpsilon = 1e-9;  // sums of small steps must still reach round figures
}

// Held by pointer in routines_, so its address stays put when the list grows: the coroutine's
// promise and runningRoutine_ both point into it.
struct World::RoutineEntry {
  RoutineId id;
  Component* owner;
  RoutineState state;
};

// Runs one callback and logs a std::exception it throws, so the other components still get their
// turn. The raised depth tells loadScene() that component code is on the stack.
template <class F>
void World::guarded(Component& c, const char* callback, F&& f) {
  ++callbackDepth_;
  try {
    f();
  } catch (const std::exception& e) {
    log::error(c.type().name, ".", callback, " on \"", c.gameObject().name(), "\" failed: ", e.what());
  }
  --callbackDepth_;
}

std::vector<Component*>::iterator World::placeIn(std::vector<Component*>& list, const Component& c) {
  return std::lower_bound(list.begin(), list.end(), c.order_,
                          [](const Component* x, std::uint64_t order) { return x->order_ < order; });
}

template <class F>
void World::runEach(std::vector<Component*>& list, std::uint8_t skip, const char* callback, F&& call) {
  // Indices, not iterators: a callback may enable components, which enter the
  // list at their place (one after this is called in this pass, as it was
  // before it left). Leaving waits for the end of the pass.
  bool sweep = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Component& c = *list[i];
    if (!c.live_ || (c.skip_ & skip)) {
      sweep = true;
      continue;
    }
    if (!c.started_) continue;
    guarded(c, callback, [&] { call(c); });
    if (c.skip_ & skip) sweep = true;
    if (list[i] != &c) i = static_cast<size_t>(placeIn(list, c) - list.begin());
  }
  if (!sweep) return;
  std::erase_if(list, [skip](Component* c) {
    const bool leaves = !c->live_ || (c->skip_ & skip);
    if (leaves) c->listed_ &= static_cast<std::uint8_t>(~skip);
    return leaves;
  });
}

void World::listForCallbacks(Component& c) {
  const std::pair<std::vector<Component*>*, std::uint8_t> lists[] = {{&fixedUpdaters_, Component::SkipFixedUpdate},
                                                                     {&updaters_, Component::SkipUpdate},
                                                                     {&lateUpdaters_, Component::SkipLateUpdate}};
  for (const auto& [list, bit] : lists) {
    if ((c.listed_ & bit) || (c.skip_ & bit)) continue;
    list->insert(placeIn(*list, c), &c);
    c.listed_ |= bit;
  }
}

World::World(SceneSource* scenes) : scenes_(scenes) {}

World::~World() {
  // destroy() just queues, so roots_ does not change under the loop. The onDestroy callbacks run
  // while the world's members still exist, and the routines are marked stopped so that
  // freeDestroyed() frees their frames before their owners.
  shuttingDown_ = true;
  for (auto& root : roots_) destroy(*root);
  processDestroys();
  for (auto& entry : routines_) entry->state.stopped = true;
  freeDestroyed();
}

// ---------------------------------------------------------------- the frame

void World::frame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  inFrame_ = true;
  time_.frameCount_++;
  time_.unscaledDeltaTime_ = realDelta;
  time_.unscaledTime_ += realDelta;
  time_.deltaTime_ = std::min(realDelta, Time::MaxFrameDelta) * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  setRoutineClock();

  hooks_.frameBegin.raise();
  for (FrameSystem* s : systems_) s->beginFrame(*this);
  runPendingStarts();
  runFixedSteps();
  runEach(updaters_, Component::SkipUpdate, "update", [](Component& c) { c.update(); });
  runRoutinesAndInvokes();
  runEach(lateUpdaters_, Component::SkipLateUpdate, "lateUpdate", [](Component& c) { c.lateUpdate(); });
  for (FrameSystem* s : systems_) s->lateFrame(*this);
  for (FrameSystem* s : systems_) s->draw(*this);
  endOfFrame();
  inFrame_ = false;
}

void World::runFrames(int count, double realDelta) {
  for (int i = 0; i < count; ++i) frame(realDelta);
}

// The pointer is not owned: a system must be removed before it goes away. Systems are called in
// the order they were added.
void World::addSystem(FrameSystem& system) { systems_.push_back(&system); }

void World::removeSystem(FrameSystem& system) { std::erase(systems_, &system); }

void World::setRoutineClock() {
  // time() gives the fixed clock inside a fixed step, so scaled waits begun there count from the
  // step's time and not from the frame's.
  routineClock_.scaledNow = time_.time();
  routineClock_.realNow = time_.unscaledTime_;
  routineClock_.frame = time_.frameCount_;
}

void World::runPendingStarts() {
  // Starts queued while these run wait for the next frame.
  const auto batch = std::move(pendingStarts_);
  // A component switched off and on again before its start is queued twice; started_ drops the
  // second handle. One that is off now is skipped, and enableComponent() queues it again later.
  pendingStarts_.clear();
  for (const auto& handle : batch) {
    auto* c = static_cast<Component*>(handle->object);
    if (!c || !c->live_ || c->started_) continue;
    // Set before the call, so a start() that switches its component off and on does not queue
    // another start.
    c->started_ = true;
    guarded(*c, "start", [&] { c->start(); });
  }
}

void World::runFixedSteps() {
  while (time_.fixedTime_ + Time::FixedStep <= time_.time_ + TimeEpsilon) {
    time_.fixedTime_ += Time::FixedStep;
    time_.inFixedStep_ = true;
    setRoutineClock();
    runEach(fixedUpdaters_, Component::SkipFixedUpdate, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
    for (FrameSystem* s : systems_) s->physicsStep(*this, Time::FixedStep);
    time_.inFixedStep_ = false;
  }
  setRoutineClock();
}

void World::runRoutinesAndInvokes() {
  // The count is taken first: a routine started in this loop has already run up to its first wait
  // and is not looked at again before the next frame. Nothing is erased meanwhile, because
  // sweepRoutines() holds back while a routine runs.
  const size_t routineCount = routines_.size();
  for (size_t i = 0; i < routineCount; ++i) {
    RoutineEntry& entry = *routines_[i];
    const RoutineState& s = entry.state;
    if (s.stopped || s.finished || s.notBeforeFrame > time_.frameCount_) continue;
    const bool ready = (s.wait == WaitKind::ScaledSeconds && time_.time_ + TimeEpsilon >= s.until) ||
                       (s.wait == WaitKind::RealSeconds && time_.unscaledTime_ + TimeEpsilon >= s.until) ||
                       s.wait == WaitKind::NextFrame;
    if (ready) resume(entry);
  }
  sweepRoutines();

  // A call that schedules itself again with no delay lands beyond this count, so it runs once a
  // frame instead of looping here.
  const size_t invokeCount = invokes_.size();
  for (size_t i = 0; i < invokeCount; ++i) {
    if (invokes_[i].due > time_.time_ + TimeEpsilon || invokes_[i].operation.empty()) continue;
    // The target and name are taken out of the entry first, since the operation may add calls and
    // move the whole vector. Components that are merely disabled still get their call.
    auto target = invokes_[i].target;
    const std::string operation = std::move(invokes_[i].operation);
    invokes_[i].operation.clear();  // marks it done
    auto* c = static_cast<Component*>(target->object);
    if (!c || c->destroyed_) continue;
    if (const Operation* op = c->type().operation(operation)) callOperation(*c, *op, operation, {});
  }
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.operation.empty(); });
}

void World::endOfFrame() {
  for (auto& delayed : delayedDestroys_) {
    // Due times are in scaled time, so a delayed destroy stands still while the game is paused. An
    // object that is already gone just loses its entry below.
    auto* o = static_cast<GameObject*>(delayed.target->object);
    if (o && time_.time_ + TimeEpsilon >= delayed.due) {
      destroy(*o);
      delayed.target.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target || !d.target->object; });
  processDestroys();
  // The name is taken out before loading, so a scene asked for by the new objects' awake() is kept
  // for the next frame's end. Freeing comes after, to cover the old scene's objects as well.
  if (!pendingScene_.empty()) performSceneLoad(std::exchange(pendingScene_, {}));
  freeDestroyed();
  hooks_.frameEnd.raise();
}

// ---------------------------------------------------------------- lifecycle

void World::adopt(GameObject& object) {
  object.world_ = this;
  for (auto& c : object.components_) enlist(*c);
  for (auto& child : object.children_) adopt(*child);
}

void World::enlist(Component& c) {
  components_.push_back(&c);
  c.order_ = nextOrder_++;
}

void World::componentAdded(Component& c) {
  enlist(c);
  structureChanged();
  GameObject& o = c.gameObject();
  if (!o.activeInHierarchy() || o.destroyRequested_) return;
  c.awakened_ = true;
  guarded(c, "awake", [&] { c.awake(); });
  if (c.enabled_ && !c.live_ && o.activeInHierarchy()) enableComponent(c);
}

// The object must be a root of this world. Ownership passes to the caller, and the object itself
// stays at its address.
std::unique_ptr<GameObject> World::takeRoot(GameObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

GameObject& World::place(std::unique_ptr<GameObject> copy, GameObject* parent) {
  GameObject& placed = *copy;
  structureChanged();
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  adopt(placed);
  return placed;
}

void World::activateTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // A component may destroy or deactivate its object while being created
    // (a second singleton does); the rest of the tree then stays unborn.
    if (object.destroyRequested_ || !object.activeInHierarchy()) return;
    // awake() runs once in a component's life; when the object is activated again, just onEnable()
    // follows. Each component is awake and enabled before the next one's awake().
    if (!c.awakened_) {
      c.awakened_ = true;
      guarded(c, "awake", [&] { c.awake(); });
      if (object.destroyRequested_ || !object.activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) enableComponent(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.activeInHierarchy()) activateTree(child);
  }
}

void World::deactivateTree(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) disableComponent(c);
    // Stopped for disabled components too: a routine needs an active object, not an enabled
    // component, so switching off the component alone lets its routines run on.
    stopRoutinesOf(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    // A child that is itself inactive was deactivated earlier, together with everything below it.
    if (child.activeSelf_) deactivateTree(child);
  }
}

void World::activeStateChanged(GameObject& object, bool wasActive) {
  const bool isActive = object.activeInHierarchy();
  if (wasActive && !isActive) deactivateTree(object);
  if (!wasActive && isActive) activateTree(object);
}

void World::enableComponent(Component& c) {
  c.live_ = true;
  listForCallbacks(c);
  guarded(c, "onEnable", [&] { c.onEnable(); });
  if (!c.started_) pendingStarts_.push_back(c.handle());
}

void World::disableComponent(Component& c) {
  c.live_ = false;
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::componentEnabledChanged(Component& c) {
  // Before awake() or under an inactive object the new value is just kept; activateTree() reads it
  // later.
  if (!c.awakened_ || c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_ && !c.live_) enableComponent(c);
  if (!c.enabled_ && c.live_) disableComponent(c);
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  GameObject& object = place(std::make_unique<GameObject>(std::move(name)), parent);
  activateTree(object);
  return object;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  GameObject& copy = place(std::move(copyTrees({&original}).front()), parent);
  if (copy.activeInHierarchy()) activateTree(copy);
  return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent) {
  GameObject& copy = place(std::move(copyTrees({&original}).front()), parent);
  // The pose is set before activation, so awake() and onEnable() already see it. It is in world
  // terms: under an unturned, unscaled parent at x = 10, a position of x = 12 becomes local x = 2.
  copy.transform().setPosition(position);
  copy.transform().setRotation(rotation);
  if (copy.activeInHierarchy()) activateTree(copy);
  return copy;
}

void World::destroy(GameObject& object, double delay) {
  // Until the delay is over the object is not marked, so find() still returns it and it can be
  // destroyed earlier. Without a delay, a second request, or one for a child of a marked object,
  // does nothing.
  if (delay > 0) {
    delayedDestroys_.push_back({object.handle(), time_.time_ + delay});
    return;
  }
  if (object.destroyRequested_) return;
  markDestroyRequested(object);
  pendingDestroys_.push_back(object.handle());
}

// The whole subtree goes with the object, so none of it is found from now on.
void World::markDestroyRequested(GameObject& object) {
  object.destroyRequested_ = true;
  for (auto& child : object.children_) markDestroyRequested(*child);
}

void World::destroy(Component& component) {
  // Nothing is marked yet, so a component can be queued twice; processDestroys() skips the second
  // handle.
  if (component.destroyed_) return;
  pendingComponentDestroys_.push_back(component.handle());
}

// Scene loading looks at roots alone, so asking for a child keeps its whole tree.
void World::dontDestroyOnLoad(GameObject& object) { object.root().persistent_ = true; }

namespace {

// Active objects that are not being destroyed, parents before children, while `visit` returns true.
bool visitActive(GameObject& o, const std::function<bool(GameObject&)>& visit) {
  // An inactive object hides everything below it, yet the walk goes on with its siblings.
  if (!o.activeSelf()) return true;
  if (!o.isDestroyRequested() && !visit(o)) return false;
  for (size_t i = 0; i < o.childCount(); ++i) {
    if (!visitActive(*o.child(i), visit)) return false;
  }
  return true;
}

GameObject* firstActive(const std::vector<std::unique_ptr<GameObject>>& roots,
                        const std::function<bool(const GameObject&)>& matches) {
  GameObject* found = nullptr;
  for (const auto& root : roots) {
    if (!visitActive(*root, [&](GameObject& o) {
          if (matches(o)) found = &o;
          return found == nullptr;
        })) {
      break;
    }
  }
  return found;
}

}  // namespace

GameObject* World::find(std::string_view name) const {
  return firstActive(roots_, [&](const GameObject& o) { return o.name() == name; });
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (auto& root : roots_) {
    visitActive(*root, [&](GameObject& o) {
      if (o.tag() == tag) found.push_back(&o);
      return true;
    });
  }
  return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
  return firstActive(roots_, [&](const GameObject& o) { return o.tag() == tag; });
}

// ---------------------------------------------------------------- destruction

void World::processDestroys() {
  // onDisable() and onDestroy() may ask for more destruction, so this repeats until both queues
  // are empty. Each batch is moved out first because those requests push to the same vectors. A
  // component that went with its object in the first half is skipped in the second.
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    const auto objects = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (const auto& handle : objects) {
      if (auto* o = static_cast<GameObject*>(handle->object)) destroyNow(*o);
    }
    const auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (const auto& handle : components) {
      auto* c = static_cast<Component*>(handle->object);
      if (c && !c->destroyed_) destroyComponentNow(*c);
    }
  }
}

// Switches off the whole subtree before callDestroy() begins, so no onDestroy() runs while a part
// of it is still live. Inactive children are included, unlike in deactivateTree().
void World::disableForDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) disableComponent(c);
    stopRoutinesOf(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) disableForDestroy(*object.children_[i]);
}

void World::callDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    // Set even for components that never woke and get no onDestroy(), since freeDestroyed() uses
    // it to drop their pointers from the world's list.
    c.destroyed_ = true;
    if (c.awakened_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  }
  for (size_t i = 0; i < object.children_.size(); ++i) callDestroy(*object.children_[i]);
}

void World::destroyNow(GameObject& object) {
  object.destroyRequested_ = true;
  disableForDestroy(object);
  callDestroy(object);
  structureChanged();
  graveyard_.push_back(object.parent_ ? object.parent_->detachChild(object) : takeRoot(object));
}

void World::destroyComponentNow(Component& c) {
  if (c.live_) disableComponent(c);
  stopRoutinesOf(c);
  c.destroyed_ = true;
  if (c.awakened_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  auto& list = c.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  componentGraveyard_.push_back(std::move(*it));
  list.erase(it);
  structureChanged();
}

void World::freeDestroyed() {
  // Whatever was destroyed lies in a graveyard until here.
  if (!graveyard_.empty() || !componentGraveyard_.empty()) {
    for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
      std::erase_if(*list, [](const Component* c) { return c->destroyed_; });
    }
  }
  sweepRoutines();
  componentGraveyard_.clear();
  graveyard_.clear();
}

// ---------------------------------------------------------------- scenes

void World::loadScene(std::string_view name) {
  // From inside a frame or a callback the objects being worked on must live on.
  if (inFrame_ || callbackDepth_ > 0) {
    // A later request replaces an earlier one. Asked for in a callback between frames, the scene
    // waits for the end of the next frame.
    pendingScene_ = name;
  } else {
    performSceneLoad(std::string(name));
    freeDestroyed();
  }
}

void World::performSceneLoad(const std::string& name) {
  if (!scenes_) throw std::logic_error("loading a scene needs a scene source");
  // The new roots are fetched before anything is destroyed, so a scene that cannot be read leaves
  // the current one running.
  const std::vector<std::unique_ptr<GameObject>>* roots = nullptr;
  try {
    roots = &scenes_->sceneRoots(name);
  } catch (const std::exception& e) {
    log::error("cannot load scene \"", name, "\": ", e.what());
    return;
  }
  for (auto& root : roots_) {
    if (!root->persistent_) destroy(*root);
  }
  processDestroys();

  std::vector<const GameObject*> originals;
  for (const auto& root : *roots) originals.push_back(root.get());
  std::vector<GameObject*> placed;
  for (auto& copy : copyTrees(originals)) placed.push_back(&place(std::move(copy), nullptr));
  sceneName_ = name;
  // Everything is in place before anything is created, so creation can find it.
  for (GameObject* object : placed) {
    // The awake() of an earlier root may have switched this one off.
    if (object->handle()->object && object->activeInHierarchy()) activateTree(*object);
  }
}

// ---------------------------------------------------------------- calls by name

void World::callOperation(Component& c, const Operation& op, std::string_view name, const CallArg& arg) {
  // A wrong argument arrives here as the std::invalid_argument of convertArg(), and is logged like
  // a failure of the operation itself.
  try {
    op.invoke(c, arg);
  } catch (const std::exception& e) {
    log::error(c.type().name, ".", name, " on \"", c.gameObject().name(), "\" failed: ", e.what());
  }
}

void World::sendTriggerEnter(GameObject& object, Collider& other) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) guarded(c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
  }
}

void World::sendMessage(GameObject& target, std::string_view operation, const CallArg& arg) {
  bool received = false;
  // Disabled components receive messages too, unlike triggers. One that fails still counts as
  // having received it.
  for (size_t i = 0; i < target.components_.size(); ++i) {
    Component& c = *target.components_[i];
    if (const Operation* op = c.type().operation(operation)) {
      received = true;
      callOperation(c, *op, operation, arg);
    }
  }
  if (!received) log::warn("no component of \"", target.name(), "\" offers \"", operation, "\"");
}

void World::invoke(Component& c, std::string_view operation, double seconds) {
  // Checked now, so a wrong name is reported at the call and not when the time is up.
  if (!c.type().operation(operation)) {
    log::error(c.type().name, " has no operation \"", operation, "\" to call later");
    return;
  }
  invokes_.push_back({c.handle(), std::string(operation), time_.time() + std::max(0.0, seconds)});
}

void World::cancelInvoke(const Component& c, std::string_view operation) {
  for (PendingInvoke& p : invokes_) {
    // Cleared and not erased, because runRoutinesAndInvokes() may be going through the list. An
    // empty operation cancels all calls of the component.
    if (p.target->object == &c && (operation.empty() || p.operation == operation)) p.operation.clear();
  }
}

bool World::isInvoking(const Component& c, std::string_view operation) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
    return p.target->object == &c && !p.operation.empty() && p.operation == operation;
  });
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
    log::warn("routine of ", owner.type().name, " not started: \"", owner.gameObject().name(), "\" is inactive");
    return 0;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = &owner;
  // The entry takes over the coroutine frame, which sweepRoutines() destroys later.
  entry->state.root = routine.release();
  entry->state.clock = &routineClock_;
  entry->state.root.promise().state = &entry->state;
  entry->state.current = entry->state.root;
  RoutineEntry& started = *entry;
  routines_.push_back(std::move(entry));
  // Runs the routine up to its first wait before the caller gets the id.
  resume(started);
  return started.id;
}

void World::resume(RoutineEntry& entry) {
  // A routine may start another one, so the outer one is put back afterwards and sweeping stays
  // blocked until the outermost has returned.
  RoutineEntry* outer = std::exchange(runningRoutine_, &entry);
  entry.state.wait = WaitKind::None;
  entry.state.current.resume();
  runningRoutine_ = outer;
  if (entry.state.finished && entry.state.root.promise().failure) {
    try {
      std::rethrow_exception(entry.state.root.promise().failure);
    } catch (const std::exception& e) {
      log::error("routine of ", entry.owner->type().name, " on \"", entry.owner->gameObject().name(),
                 "\" failed: ", e.what());
    }
  }
}

void World::stopRoutine(Component& owner, RoutineId id) {
  // Marks it and no more, so a routine can stop itself while it runs.
  for (auto& entry : routines_) {
    if (entry->id == id && entry->owner == &owner) entry->state.stopped = true;
  }
}

void World::stopRoutinesOf(const Component& owner) {
  for (auto& entry : routines_) {
    if (entry->owner == &owner) entry->state.stopped = true;
  }
}

void World::sweepRoutines() {
  if (runningRoutine_) return;  // a frame cannot be freed while it runs
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& entry) {
    if (!entry->state.stopped && !entry->state.finished) return false;
    entry->state.root.destroy();
    return true;
  });
}

}  // namespace engine

namespace engine {

// ---------------------------------------------------------------- the app's lifecycle

void World::applicationPause(bool paused) {
  // Components hear of it before the hook's listeners do, whether they have started or not.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.live_) guarded(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
  }
  (paused ? hooks_.background : hooks_.foreground).raise();
}

void World::applicationQuit() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.live_) guarded(c, "onApplicationQuit", [&] { c.onApplicationQuit(); });
  }
  hooks_.quit.raise();
}

}  // namespace engine
