// The engine context: the scenes and their objects, the frame with its phases, and the services scripts
// reach (time, delayed calls, routines, types, log, settings, random numbers, scene loading).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/FrameHooks.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RoutineRunner.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace lk {

class FileLayer;
class SceneManager;
class Settings;

class Engine {
 public:
  explicit Engine(Log& log);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame of `realDelta` seconds: time, physics, input, start and update, delayed calls and
  // routines, animation, then removals and a requested scene change, then drawing.
  void Frame(float realDelta);
  // Adds work to a phase for the engine's whole life; hooks of a phase run in the order they were added,
  // whichever of these two calls added them. A hook added while its phase runs is called in that same run.
  void AddHook(Phase phase, std::function<void()> hook) { hooks_.Add(phase, std::move(hook)); }
  // Adds work to a phase for as long as the returned handle lives: its owner keeps it as a member, and the
  // hook is not called once the handle is destroyed or ended (the engine then forgets it).
  [[nodiscard]] PhaseHook AddPhaseHook(Phase phase, std::function<void()> hook) {
    return hooks_.AddOwned(phase, std::move(hook));
  }

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Log& GetLog() { return log_; }
  TypeRegistry& Types() { return types_; }
  Scheduler& GetScheduler() { return scheduler_; }
  RoutineRunner& Routines() { return routines_; }
  Random& Rng() { return random_; }
  // Services the app provides; null until set.
  Settings* GetSettings() const { return settings_; }
  void SetSettings(Settings* settings) { settings_ = settings; }
  SceneManager* GetSceneManager() const { return sceneManager_; }
  void SetSceneManager(SceneManager* manager) { sceneManager_ = manager; }

  // Systems beyond the core (physics, input, animation, audio, UI) register themselves here so that their
  // components can reach them; null when the system is not running.
  // Each kind of service has a slot of its own, numbered on first use, so that asking for one (several
  // times a frame per script) is an index rather than a hash of the type's name.
  template <class S>
  S* GetService() const {
    const std::size_t slot = ServiceSlot<S>();
    return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
  }
  template <class S>
  void SetService(S* service) {
    const std::size_t slot = ServiceSlot<S>();
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    services_[slot] = service;
  }

  // Trace lines ("[t=1.250] call ...") go to the sink when one is set.
  void SetTraceSink(std::function<void(std::string_view)> sink) { traceSink_ = std::move(sink); }
  bool Tracing() const { return static_cast<bool>(traceSink_); }
  void Trace(std::string_view what);

  // --- Objects and scenes ---
  // A new object that belongs to no scene yet (templates and objects under construction).
  std::shared_ptr<Object> CreateObject(std::string name);
  // Creates an empty scene after the loaded ones.
  Scene& CreateScene(std::string name);
  // Puts a detached object at the end of a scene's roots; it wakes up if active.
  Object& AddToScene(Scene& scene, std::shared_ptr<Object> object);
  // Makes a scene of built objects: every root goes in first, then every awake of the scene runs, then
  // every enable, in scene order. `index` places it among the loaded scenes (-1: last).
  Scene& AddScene(std::string name, std::vector<std::shared_ptr<Object>> roots, int index = -1);
  // Removes every object of the scene at once and forgets the scene.
  void UnloadScene(Scene& scene);
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
  // How many scenes have been added so far (CreateScene, AddScene): a system that prepares what a scene's
  // objects will need (the animation system reads their controllers) looks again when it changes.
  std::uint64_t ScenesAdded() const { return scenesAdded_; }
  Scene* FindScene(std::string_view name) const;
  Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  // The scene of the objects kept across scene loads; it always comes first.
  Scene& KeptScene();
  // The kept scene when one exists (it is made on first use).
  Scene* KeptSceneIfAny() const { return keptScene_; }
  // Moves the root of this object's tree into the kept scene.
  void KeepAcrossLoads(Object& object);

  // Copies a template's whole subtree with its components and field values. References inside the copied
  // tree point at the copies. The copy goes under `parent`, or to the end of `scene`'s roots.
  Object* Instantiate(const Object& original, Object* parent);
  Object* Instantiate(const Object& original, Scene& scene);

  // The first object active in the hierarchy with this tag, in scene order; null when there is none.
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  template <class C>
  C* FindComponent(bool includeInactive = false) const;

  // Calls `visit` for every object of every scene in scene order (depth-first, children in order).
  void ForEachObject(const std::function<void(Object&)>& visit) const;

  // Live components of a kind that are looked up often (the cameras), so that finding them does not walk
  // every object: the kind's own enable and disable hooks enlist and delist them. In the order they were
  // enlisted, not in scene order.
  void Enlist(std::type_index kind, Component& component);
  void Delist(std::type_index kind, Component& component);
  const std::vector<Component*>& Enlisted(std::type_index kind) const;

  // A number that changes whenever the shape of the live hierarchy may have changed: an object shown or
  // hidden, moved to another parent, another place among its siblings or another scene, a component added to
  // an object of a scene, or a component enlisted or delisted. Equal numbers mean none of that happened in
  // between, so a system may keep what it worked out from the hierarchy (the UI keeps its hit-test list so).
  std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  // Applies removals now and frees every object let go of (the frame applies them at its end and frees
  // their memory a share per frame after; tests, the loader and the shutdown call this).
  void FlushRemovals();
  // Objects let go of after their removal whose memory is not freed yet. They are out of every scene and
  // every reference to them reads null; only their memory waits.
  std::size_t ReleasedObjects() const { return releasedObjects_; }
  // How many objects let go of a frame frees at its start; beyond kReleasedHeld held objects the rest
  // are freed at once, so that a game removing more than that every frame holds no more.
  static constexpr std::size_t kFreedPerFrame = 64;
  static constexpr std::size_t kReleasedHeld = 4096;

 private:
  // Object and Component report their changes here; nothing else calls these.
  friend class Object;
  friend class Component;
  void OnActivated(Object& object);
  void OnDeactivated(Object& object);
  void OnComponentEnabledChanged(Component& component);
  void OnComponentAdded(Component& component);
  void Remove(Object& object);
  // Detaches the removed objects; the trees nobody else holds are let go of: flagged released (references
  // read null, as for a freed object) and kept to be freed later.
  void ApplyRemovals();
  void Release(std::shared_ptr<Object> tree);
  // Frees up to `objects` of the objects let go of, one object (with its components) at a time.
  void FreeReleased(std::size_t objects);
  // Takes the object out of its parent or scene (its subtree then belongs to no scene).
  void Detach(Object& object);
  void InsertRoot(Scene& scene, std::shared_ptr<Object> object, int index = -1);
  void SetSceneRecursive(Object& object, Scene* scene);
  // Brings the lifecycle of a moved subtree in line with where it now is: wakes it or puts it to sleep.
  void RefreshActivation(Object& object);
  void MarkStructureChanged() {
    orderDirty_ = true;
    ++hierarchyVersion_;
  }
  void MarkHierarchyChanged() { ++hierarchyVersion_; }
  Component* CreateComponent(const TypeInfo& type);

  void RunScripts();
  void RebuildOrder();
  void CollectComponents(Object& root, bool liveOnly, std::vector<Component*>& out) const;
  void WakeUp(Object& root) { WakeUp(std::vector<Object*>{&root}); }
  void WakeUp(const std::vector<Object*>& roots);
  void PutToSleep(Object& root, bool removing);
  std::shared_ptr<Object> CopyTree(const Object& original, CopyRemap& remap,
                                   std::vector<std::pair<const Object*, Object*>>& pairs);

  Log& log_;
  Time time_;
  TypeRegistry types_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  Random random_;
  Settings* settings_ = nullptr;
  SceneManager* sceneManager_ = nullptr;
  std::function<void(std::string_view)> traceSink_;
  template <class S>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
  }
  static std::size_t NextServiceSlot();
  std::vector<void*> services_;
  std::unordered_map<std::type_index, std::vector<Component*>> enlisted_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* keptScene_ = nullptr;
  Scene* activeScene_ = nullptr;
  std::vector<std::shared_ptr<Object>> pendingRemoval_;
  // The objects let go of, freed from the back: a freed object's children go on the list in its place, so
  // that freeing a scene of a thousand objects is spread over frames rather than done in the one that
  // unloads it (with the allocator's tidying of the freed blocks that follows).
  std::vector<std::shared_ptr<Object>> released_;
  std::size_t releasedObjects_ = 0;
  std::vector<Component*> order_;
  bool orderDirty_ = true;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t scenesAdded_ = 0;
  FrameHooks hooks_;
};

// Only registered types can be added: a type without a data name could never be loaded, copied or dumped
// by name. Adding one logs an error naming the object and adds nothing (null).
template <class C>
C* Object::AddComponent() {
  const TypeInfo* type = engine_.Types().Find<C>();
  if (!type) {
    engine_.GetLog().Error(Path() + ": AddComponent: type " + typeid(C).name() +
                           " is not registered; register it with TypeRegistry::Register first");
    return nullptr;
  }
  return static_cast<C*>(AddComponent(*type));
}

template <class C>
C* Engine::FindComponent(bool includeInactive) const {
  C* found = nullptr;
  ForEachObject([&](Object& o) {
    if (found || o.IsRemoved() || (!includeInactive && !o.ActiveInHierarchy())) return;
    found = o.GetComponent<C>();
  });
  return found;
}

}  // namespace lk
