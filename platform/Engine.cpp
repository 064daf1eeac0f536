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
  time_.unscaledDeltaTime = std::clamp(realDelta, 0.0f, time_.maxDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  ++time_.frameCount;

  {
    // Every save asked for in the frame becomes one write once the frame's changes are done, before it
    // is drawn; the batch also ends when a phase throws.
    SettingsBatch batch(settings_);
    hooks_.Run(Phase::Physics);
    hooks_.Run(Phase::Input);
    RunScripts();
    if (time_.timeScale != 0.0f) {
      scheduler_.Run(time_.time);
      routines_.Run(time_.time, time_.frameCount);
    }
    hooks_.Run(Phase::Animation);
    FlushRemovals();
    hooks_.Run(Phase::EndOfFrame);
    FlushRemovals();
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
  for (Component* c : comps) {
    if (c->awake_ && !c->live_ && c->enabled_ && !c->destroyed_ && c->object_->ActiveInHierarchy()) {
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
  if (c.enabled_ && !c.destroyed_ && o.ActiveInHierarchy() && !c.live_) {
    c.live_ = true;
    c.OnEnable();
  }
}

void Engine::Remove(Object& object) {
  if (object.removed_) return;
  std::vector<Component*> comps;
  CollectComponents(object, false, comps);
  PutToSleep(object, true);
  std::function<void(Object&)> mark = [&](Object& o) {
    o.removed_ = true;
    for (const auto& child : o.children_)
      mark(*child);
  };
  mark(object);
  for (Component* c : comps) {
    scheduler_.CancelAll(*c);
    if (c->awake_ && !c->destroyed_) c->OnDestroy();
    c->destroyed_ = true;
  }
  pendingRemoval_.push_back(object.shared_from_this());
}

void Engine::FlushRemovals() {
  while (!pendingRemoval_.empty()) {
    std::vector<std::shared_ptr<Object>> batch;
    batch.swap(pendingRemoval_);
    for (auto& object : batch) {
      // A removed object whose ancestor is removed too goes with the ancestor.
      if (object->parent_ && object->parent_->removed_) continue;
      Detach(*object);
    }
    orderDirty_ = true;
  }
}

// --- Objects and scenes ---

std::shared_ptr<Object> Engine::CreateObject(std::string name) {
  return std::make_shared<Object>(*this, std::move(name));
}

Scene& Engine::CreateScene(std::string name) {
  ++scenesAdded_;
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  return *scenes_.back();
}

void Engine::SetSceneRecursive(Object& object, Scene* scene) {
  object.scene_ = scene;
  for (const auto& child : object.children_)
    SetSceneRecursive(*child, scene);
}

void Engine::Detach(Object& object) {
  std::shared_ptr<Object> self = object.shared_from_this();
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    object.parent_ = nullptr;
  } else if (object.scene_) {
    auto& roots = object.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
  SetSceneRecursive(object, nullptr);
  orderDirty_ = true;
}

void Engine::InsertRoot(Scene& scene, std::shared_ptr<Object> object, int index) {
  auto& roots = scene.roots_;
  const int count = static_cast<int>(roots.size());
  object->parent_ = nullptr;
  SetSceneRecursive(*object, &scene);
  roots.insert(index < 0 || index > count ? roots.end() : roots.begin() + index, std::move(object));
  orderDirty_ = true;
}

Object& Engine::AddToScene(Scene& scene, std::shared_ptr<Object> object) {
  Object& added = *object;
  if (added.parent_ || added.scene_) Detach(added);
  InsertRoot(scene, std::move(object));
  WakeUp(added);
  return added;
}

Scene& Engine::AddScene(std::string name, std::vector<std::shared_ptr<Object>> roots, int index) {
  auto made = std::make_unique<Scene>(std::move(name));
  Scene& scene = *made;
  ++scenesAdded_;
  const int count = static_cast<int>(scenes_.size());
  scenes_.insert(index < 0 || index > count ? scenes_.end() : scenes_.begin() + index, std::move(made));
  std::vector<Object*> added;
  for (auto& root : roots) {
    if (root->parent_ || root->scene_) Detach(*root);
    added.push_back(root.get());
    InsertRoot(scene, std::move(root));
  }
  WakeUp(added);
  return scene;
}

void Engine::UnloadScene(Scene& scene) {
  // Every object goes at once: disable and destroy hooks run now, in scene order.
  const std::vector<std::shared_ptr<Object>> roots = scene.roots_;
  for (const auto& root : roots)
    Remove(*root);
  for (const auto& root : roots)
    Detach(*root);
  if (activeScene_ == &scene) activeScene_ = nullptr;
  if (keptScene_ == &scene) keptScene_ = nullptr;
  scenes_.erase(
      std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }),
      scenes_.end());
  orderDirty_ = true;
}

Scene* Engine::FindScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene.get() != keptScene_ && scene->name_ == name) return scene.get();
  }
  return nullptr;
}

Scene& Engine::KeptScene() {
  if (!keptScene_) {
    scenes_.insert(scenes_.begin(), std::make_unique<Scene>("DontDestroyOnLoad"));
    keptScene_ = scenes_.front().get();
  }
  return *keptScene_;
}

void Engine::KeepAcrossLoads(Object& object) {
  Object* root = &object;
  while (root->parent_)
    root = root->parent_;
  Scene& kept = KeptScene();
  if (root->scene_ == &kept || root->removed_) return;
  std::shared_ptr<Object> self = root->shared_from_this();
  Detach(*root);
  InsertRoot(kept, self);
  ++hierarchyVersion_;
  RefreshActivation(*root);
}

std::shared_ptr<Object> Engine::CopyTree(const Object& original, CopyRemap& remap,
                                         std::vector<std::pair<const Object*, Object*>>& pairs) {
  auto copy = CreateObject(original.name_);
  copy->tag_ = original.tag_;
  copy->active_ = original.active_;
  Transform& t = copy->transform_;
  t.SetLocalPosition(original.transform_.LocalPosition());
  t.SetLocalRotation(original.transform_.LocalRotation());
  t.SetLocalScale(original.transform_.LocalScale());
  remap.Add(&original, copy.get());
  pairs.emplace_back(&original, copy.get());
  for (const auto& c : original.components_) {
    Component* made = CreateComponent(c->Type());
    made->object_ = copy.get();
    made->enabled_ = c->enabled_;
    copy->components_.emplace_back(made);
  }
  for (const auto& child : original.children_) {
    if (child->removed_) continue;
    auto childCopy = CopyTree(*child, remap, pairs);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

Object* Engine::Instantiate(const Object& original, Object* parent) {
  CopyRemap remap;
  std::vector<std::pair<const Object*, Object*>> pairs;
  std::shared_ptr<Object> copy = CopyTree(original, remap, pairs);
  // Field values are copied once every copy exists, so references inside the tree point at the copies.
  for (const auto& [from, to] : pairs) {
    for (std::size_t i = 0; i < from->components_.size(); ++i) {
      const Component& source = *from->components_[i];
      Component& target = *to->components_[i];
      for (const FieldInfo& field : source.Type().fields)
        field.copy(source, target, remap);
    }
  }
  Object* made = copy.get();
  if (parent) {
    parent->children_.push_back(copy);
    made->parent_ = parent;
    SetSceneRecursive(*made, parent->scene_);
    orderDirty_ = true;
    RefreshActivation(*made);
  } else if (original.scene_) {
    AddToScene(*original.scene_, copy);
  } else if (activeScene_) {
    AddToScene(*activeScene_, copy);
  } else {
    // No scene to put it in: it lives as long as a root of a fresh scene would.
    AddToScene(scenes_.empty() ? CreateScene("Untitled") : *scenes_.back(), copy);
  }
  if (Tracing()) Trace("instantiate " + made->Path());
  return made;
}

Object* Engine::Instantiate(const Object& original, Scene& scene) {
  Object* made = Instantiate(original, static_cast<Object*>(nullptr));
  if (made->scene_ != &scene) {
    std::shared_ptr<Object> self = made->shared_from_this();
    Detach(*made);
    AddToScene(scene, self);
  }
  return made;
}

std::size_t Engine::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::Enlist(std::type_index kind, Component& component) {
  std::vector<Component*>& list = enlisted_[kind];
  if (std::find(list.begin(), list.end(), &component) != list.end()) return;
  list.push_back(&component);
  ++hierarchyVersion_;
}

void Engine::Delist(std::type_index kind, Component& component) {
  auto it = enlisted_.find(kind);
  if (it == enlisted_.end()) return;
  std::vector<Component*>& list = it->second;
  const auto gone = std::remove(list.begin(), list.end(), &component);
  if (gone == list.end()) return;
  list.erase(gone, list.end());
  ++hierarchyVersion_;
}

const std::vector<Component*>& Engine::Enlisted(std::type_index kind) const {
  static const std::vector<Component*> kNone;
  auto it = enlisted_.find(kind);
  return it == enlisted_.end() ? kNone : it->second;
}

void Engine::ForEachObject(const std::function<void(Object&)>& visit) const {
  std::function<void(Object&)> walk = [&](Object& o) {
    visit(o);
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
    if (o.Tag() == tag && o.ActiveInHierarchy() && !o.IsRemoved()) out.push_back(&o);
  });
  return out;
}

}  // namespace lk
