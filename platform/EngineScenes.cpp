// The engine's objects and scenes: making and placing objects, adding, finding, keeping and unloading
// scenes, and copying an object tree (Instantiate). The frame, the scripts' lifecycle and the services are in
// Engine.cpp.
#include "platform/Engine.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace lk {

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

// Unlinks the object from its parent's children or its scene's roots and clears the scene of its
// whole subtree. No hook runs here; callers that place it again handle waking or activation.
void Engine::Detach(Object& object) {
  // Keeps the object alive while the erase below drops the list's own reference, which may be the
  // last.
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

// Expects a detached object, since the parent is overwritten without leaving the old parent's
// list. An index outside 0..count appends: with three roots, 0 goes first, while -1 and 7 go last.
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

// Every root is linked before WakeUp gets them as one list, so waking code can find them all in
// the scene. The index counts the kept scene too, and one out of range appends.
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
  // Both loops walk the copied list, since Detach erases from the scene's own. No root is detached
  // until all are removed, so the hooks run while the tree is still linked.
  for (const auto& root : roots)
    Remove(*root);
  for (const auto& root : roots)
    Detach(*root);
  // Pointers to the scene are cleared before the erase destroys it; `scene` must not be used after
  // that.
  if (activeScene_ == &scene) activeScene_ = nullptr;
  if (keptScene_ == &scene) keptScene_ = nullptr;
  scenes_.erase(
      std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }),
      scenes_.end());
  orderDirty_ = true;
}

// The kept scene is skipped even when its name matches. Among equal names the first in list order
// wins.
Scene* Engine::FindScene(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene.get() != keptScene_ && scene->name_ == name) return scene.get();
  }
  return nullptr;
}

// Made on first use, and again after being unloaded, at the front of the list.
Scene& Engine::KeptScene() {
  if (!keptScene_) {
    scenes_.insert(scenes_.begin(), std::make_unique<Scene>("DontDestroyOnLoad"));
    keptScene_ = scenes_.front().get();
  }
  return *keptScene_;
}

// Moves the whole tree the object belongs to, by its topmost parent. A tree already kept or
// removed is left alone.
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

// Copies the structure only; component fields other than the enabled flag come later. Each
// original and its copy go into `remap` for translating references and into `pairs` for the field
// pass. The copies have no scene yet.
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
  // No component is skipped, so index i matches in original and copy; Instantiate and
  // CopyRemap::Map rely on that.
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

// Without a parent, the copy goes to the original's scene, else the active scene, else the last
// one, else a new one. The returned pointer owns nothing; the parent or scene does.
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
  // Placed only now, so that waking and activation see the copied field values.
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

// The other overload places the copy first; it is moved only when it landed in a different scene.
Object* Engine::Instantiate(const Object& original, Scene& scene) {
  Object* made = Instantiate(original, static_cast<Object*>(nullptr));
  if (made->scene_ != &scene) {
    std::shared_ptr<Object> self = made->shared_from_this();
    Detach(*made);
    AddToScene(scene, self);
  }
  return made;
}

}  // namespace lk
