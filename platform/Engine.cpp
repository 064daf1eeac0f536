/*
 * Drives the frame and the life of components. Frame advances the clock, then runs physics, input,
 * scripts, delayed calls, routines and animation before removals are applied and the frame is
 * drawn. A component becomes awake, live and started, each kept as a flag that is set before its
 * hook runs. Removal takes three steps: Remove runs the closing hooks and queues the object,
 * ApplyRemovals detaches it, and FreeReleased gives back its memory later.
 */
#include "platform/Engine.h"

#include "platform/Settings.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace lk {

Engine::Engine(Log& log) : log_(log), scheduler_(*this), routines_(*this) {}

Engine::~Engine() {
  // Scenes go first so that scripts' destroy hooks still find the services.
  while (!scenes_.empty())
    UnloadScene(*scenes_.back());
  FlushRemovals();
}

namespace {

class SettingsBatch {
 public:
  // Settings may be null when the app has provided none; the batch then does nothing.
  explicit SettingsBatch(Settings* settings) : settings_(settings) {
    if (settings_) settings_->BeginBatch();
  }
  ~SettingsBatch() {
    if (settings_) settings_->EndBatch();
  }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

 private:
  Settings* settings_;
};

}  // namespace

void Engine::Frame(float realDelta) {
  // The clamp also bounds unscaledTime: if maxDeltaTime were 0.1, a stall of 2 seconds would
  // advance both clocks by at most 0.1 at normal scale, and a negative delta counts as 0.
  time_.unscaledDeltaTime = std::clamp(realDelta, 0.0f, time_.maxDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  ++time_.frameCount;
  // What earlier frames let go of is freed a share at a time, never in the frame that let go of it.
  FreeReleased(releasedObjects_ > kReleasedHeld ? releasedObjects_ - kReleasedHeld + kFreedPerFrame
                                                : kFreedPerFrame);

  {
    // Every save asked for in the frame becomes one write once the frame's changes are done, before it
    // is drawn; the batch also ends when a phase throws.
    SettingsBatch batch(settings_);
    hooks_.Run(Phase::Physics);
    hooks_.Run(Phase::Input);
    RunScripts();
    // At time scale 0 delayed calls and routines stand still, while scripts still get Update with
    // a deltaTime of 0.
    if (time_.timeScale != 0.0f) {
      scheduler_.Run(time_.time);
      routines_.Run(time_.time, time_.frameCount);
    }
    hooks_.Run(Phase::Animation);
    // Applied before the end-of-frame hooks, so that they meet a hierarchy without the removed
    // objects, and once more afterwards for what those hooks remove.
    ApplyRemovals();
    hooks_.Run(Phase::EndOfFrame);
    ApplyRemovals();
  }
  hooks_.Run(Phase::Draw);
}

void Engine::Trace(std::string_view what) {
  if (!traceSink_) return;
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "[t=%.3f] ", time_.time);
  traceSink_(std::string(stamp) + std::string(what));
}

// --- Scripts ---

void Engine::RebuildOrder() {
  order_.clear();
  for (const auto& scene : scenes_) {
    for (const auto& root : scene->roots_)
      CollectComponents(*root, false, order_);
  }
  orderDirty_ = false;
}

void Engine::CollectComponents(Object& root, bool liveOnly, std::vector<Component*>& out) const {
  for (const auto& c : root.components_) {
    if (!liveOnly || c->live_) out.push_back(c.get());
  }
  for (const auto& child : root.children_)
    CollectComponents(*child, liveOnly, out);
}

void Engine::RunScripts() {
  if (orderDirty_) RebuildOrder();
  // The snapshot holds still for this phase: what is created now joins next frame, and nothing it points
  // at is freed before the end of the frame.
  const std::vector<Component*> order = order_;
  // The Start calls of the snapshot all come before its first Update. A component that goes live
  // after its turn in this loop still has started_ false, so it is skipped below and starts next
  // frame.
  for (Component* c : order) {
    if (c->live_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      c->Start();
    }
  }
  for (Component* c : order) {
    if (c->live_ && c->started_ && !c->destroyed_) c->Update();
  }
}

// --- Lifecycle ---

void Engine::WakeUp(const std::vector<Object*>& roots) {
  // Listed before any hook runs, because hooks may change the tree. The loops below test each
  // component again, since an earlier hook may have hidden, disabled or removed it.
  std::vector<Component*> comps;
  // Only the parts of the subtrees that are active in the hierarchy wake.
  std::function<void(Object&)> collect = [&](Object& o) {
    if (!o.active_ || o.removed_) return;
    for (const auto& c : o.components_)
      comps.push_back(c.get());
    for (const auto& child : o.children_)
      collect(*child);
  };
  for (Object* root : roots) {
    if (root->scene_ && root->ActiveInHierarchy()) collect(*root);
  }
  for (Component* c : comps) {
    if (!c->awake_ && !c->destroyed_ && c->object_->ActiveInHierarchy()) {
      c->awake_ = true;
      c->Awake();
    }
  }
  // A pass of its own, so that an OnEnable finds the other components of the group already awake.
  for (Component* c : comps) {
    if (c->awake_ && !c->live_ && c->enabled_ && !c->destroyed_ && c->object_->ActiveInHierarchy()) {
      // Set before the hook, so that a nested wake-up started by the hook does not enable the
      // component twice.
      c->live_ = true;
      c->OnEnable();
    }
  }
}

void Engine::PutToSleep(Object& root, bool removing) {
  std::vector<Component*> comps;
  CollectComponents(root, false, comps);
  for (Component* c : comps) {
    const bool shouldBeLive =
        !removing && c->enabled_ && c->object_->ActiveInHierarchy() && !c->object_->removed_;
    if (c->live_ && !shouldBeLive) {
      c->live_ = false;
      c->OnDisable();
    }
    // Routines stop when their object leaves the active hierarchy.
    if (removing || !c->object_->ActiveInHierarchy()) routines_.StopAll(*c);
  }
}

void Engine::OnActivated(Object& object) {
  WakeUp(object);
}
void Engine::OnDeactivated(Object& object) {
  PutToSleep(object, false);
}

void Engine::RefreshActivation(Object& object) {
  if (!object.scene_) return;
  if (object.ActiveInHierarchy()) {
    WakeUp(object);
  } else {
    PutToSleep(object, false);
  }
}

void Engine::OnComponentEnabledChanged(Component& c) {
  if (!c.object_->scene_ || !c.object_->ActiveInHierarchy() || c.destroyed_) return;
  // A component that is not awake yet only keeps its flag; WakeUp enables it after its Awake.
  if (c.enabled_ && c.awake_ && !c.live_) {
    c.live_ = true;
    c.OnEnable();
  } else if (!c.enabled_ && c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
}

Component* Engine::CreateComponent(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  c->type_ = &type;
  // Components of one type share its cache, so a cast answered for one serves the others.
  c->casts_ = &type.casts;
  return c.release();
}

void Engine::OnComponentAdded(Component& c) {
  orderDirty_ = true;
  Object& o = *c.object_;
  if (!o.scene_) return;
  ++hierarchyVersion_;
  if (!o.ActiveInHierarchy() || o.removed_) return;
  c.awake_ = true;
  c.Awake();
  // Awake may have disabled or removed the component, or made it live already by switching it on,
  // so its state is read anew.
  if (c.enabled_ && !c.destroyed_ && o.ActiveInHierarchy() && !c.live_) {
    c.live_ = true;
    c.OnEnable();
  }
}

void Engine::Remove(Object& object) {
  // A second removal, or that of a child whose parent was removed, ends here, so OnDestroy is not
  // repeated.
  if (object.removed_) return;
  std::vector<Component*> comps;
  CollectComponents(object, false, comps);
  PutToSleep(object, true);
  std::function<void(Object&)> mark = [&](Object& o) {
    o.removed_ = true;
    for (const auto& child : o.children_)
      mark(*child);
  };
  // The disable hooks have run by now. Marking the whole subtree before the destroy hooks makes a
  // Remove called from an OnDestroy on the same tree return at once.
  mark(object);
  for (Component* c : comps) {
    scheduler_.CancelAll(*c);
    // Only a component that had its Awake gets OnDestroy; one that never woke is just marked.
    if (c->awake_ && !c->destroyed_) c->OnDestroy();
    c->destroyed_ = true;
  }
  // Holds the object until removals are applied, as the script phase may still be walking a list
  // that points into it.
  pendingRemoval_.push_back(object.shared_from_this());
}

void Engine::FlushRemovals() {
  ApplyRemovals();
  FreeReleased(releasedObjects_);
}

void Engine::ApplyRemovals() {
  while (!pendingRemoval_.empty()) {
    std::vector<std::shared_ptr<Object>> batch;
    // Swapped out, so that a removal queued meanwhile goes to a fresh list and gets its own turn
    // of the loop.
    batch.swap(pendingRemoval_);
    for (auto& object : batch) {
      // A removed object whose ancestor is removed too goes with the ancestor.
      if (object->parent_ && object->parent_->removed_) continue;
      Detach(*object);
      // Held elsewhere too, it stays as it was; else it would be freed now, and is let go of instead.
      if (object.use_count() == 1) Release(std::move(object));
    }
    orderDirty_ = true;
  }
}

void Engine::Release(std::shared_ptr<Object> tree) {
  // Flags and counts the whole tree but stores just its root: a root with 9 children adds 10 to
  // releasedObjects_ and one entry to released_.
  std::vector<Object*> stack{tree.get()};
  while (!stack.empty()) {
    Object& o = *stack.back();
    stack.pop_back();
    o.released_ = true;
    for (const auto& child : o.children_)
      stack.push_back(child.get());
    ++releasedObjects_;
  }
  released_.push_back(std::move(tree));
}

void Engine::FreeReleased(std::size_t objects) {
  // Frame passes 64 while up to 4096 objects wait; with 5000 waiting it passes 5000 - 4096 + 64 =
  // 968.
  for (; objects > 0 && !released_.empty(); --objects) {
    std::shared_ptr<Object> object = std::move(released_.back());
    released_.pop_back();
    // The children move to the list before their parent is freed, otherwise freeing it could take
    // the whole subtree along in one go. Their parent pointer is cleared because it would dangle.
    for (auto& child : object->children_) {
      child->parent_ = nullptr;
      released_.push_back(std::move(child));
    }
    object->children_.clear();
    object.reset();
    --releasedObjects_;
  }
}

std::size_t Engine::NextServiceSlot() {
  // One counter for the whole process, so a kind of service has the same slot in every engine.
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::Enlist(std::type_index kind, Component& component) {
  std::vector<Component*>& list = enlisted_[kind];
  // Enlisting twice keeps one entry and leaves the hierarchy version alone.
  if (std::find(list.begin(), list.end(), &component) != list.end()) return;
  list.push_back(&component);
  ++hierarchyVersion_;
}

void Engine::Delist(std::type_index kind, Component& component) {
  auto it = enlisted_.find(kind);
  if (it == enlisted_.end()) return;
  std::vector<Component*>& list = it->second;
  // std::remove keeps the remaining components in the order they were enlisted.
  const auto gone = std::remove(list.begin(), list.end(), &component);
  if (gone == list.end()) return;
  list.erase(gone, list.end());
  ++hierarchyVersion_;
}

const std::vector<Component*>& Engine::Enlisted(std::type_index kind) const {
  // Gives an unknown kind an empty list to refer to without adding an entry to the map.
  static const std::vector<Component*> kNone;
  auto it = enlisted_.find(kind);
  return it == enlisted_.end() ? kNone : it->second;
}

void Engine::ForEachObject(const std::function<void(Object&)>& visit) const {
  std::function<void(Object&)> walk = [&](Object& o) {
    visit(o);
    // Goes by index and reads the size each turn, so a visitor may append children; they are
    // visited too.
    for (std::size_t i = 0; i < o.children_.size(); ++i)
      walk(*o.children_[i]);
  };
  for (const auto& scene : scenes_) {
    for (std::size_t i = 0; i < scene->roots_.size(); ++i)
      walk(*scene->roots_[i]);
  }
}

namespace {

Object* FirstWithTag(Object& o, std::string_view tag) {
  // An inactive or removed object closes off its subtree, so testing each object's own flag on the
  // way down amounts to testing the hierarchy.
  if (!o.ActiveSelf() || o.IsRemoved()) return nullptr;
  if (o.Tag() == tag) return &o;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    if (Object* found = FirstWithTag(*o.Child(i), tag)) return found;
  }
  return nullptr;
}

}  // namespace

Object* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& scene : scenes_) {
    for (const auto& root : scene->roots_) {
      if (Object* found = FirstWithTag(*root, tag)) return found;
    }
  }
  return nullptr;
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  ForEachObject([&](Object& o) {
    // ForEachObject also goes below inactive objects, so the full hierarchy test is needed here.
    if (o.Tag() == tag && o.ActiveInHierarchy() && !o.IsRemoved()) out.push_back(&o);
  });
  return out;
}

}  // namespace lk
