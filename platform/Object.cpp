/*
 * Keeps the tree of scene objects. Parents own their children through shared pointers, while the
 * raw parent pointers serve the upward walks that answer questions of activity, ancestry and path.
 * SetActive, SetParent and AddComponent change the object first and then report to the engine,
 * which carries out what follows from the change. SendMessage finds methods on the components by
 * name and converts the argument for each.
 */
#include "platform/Object.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace lk {

Object::Object(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (active_ == active || removed_) return;
  const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  active_ = active;
  // Under an inactive parent only the own flag changes: the object was inactive in the hierarchy
  // before and still is, so the engine has nothing to switch.
  if (!scene_ || !parentActive) return;
  engine_.MarkHierarchyChanged();
  if (active) {
    engine_.OnActivated(*this);
  } else {
    engine_.OnDeactivated(*this);
  }
}

Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

Object* Object::Find(std::string_view path) const {
  // Walks one path part per round; "../Door" goes to the parent, then to its child "Door". Empty
  // parts and "." are skipped, so "/a" is still relative and an empty path gives this object. A
  // step that finds nothing ends the loop with null.
  const Object* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..") {
      at = at->parent_;
    } else if (!part.empty() && part != ".") {
      at = at->FindChild(part);
    }
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

std::size_t Object::SiblingIndex() const {
  if (!parent_) {
    if (!scene_) return 0;
    const auto& roots = scene_->Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
      if (roots[i].get() == this) return i;
    }
    return 0;
  }
  for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
    if (parent_->children_[i].get() == this) return i;
  }
  return 0;
}

bool Object::IsDescendantOf(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void Object::SetParent(Object* parent, bool keepWorld, int index) {
  // Moving an object under itself or its own descendant would close a loop in the parent chain,
  // and the upward walks would never end.
  if (parent == this || (parent && parent->IsDescendantOf(*this))) return;
  Scene* scene = parent ? parent->scene_ : scene_;
  // A detached object with no parent has nowhere to live as a root.
  if (!parent && !scene) return;
  // The world pose has to be read while the old parent is still linked.
  const glm::vec3 worldPos = transform_.Position();
  const glm::quat worldRot = transform_.Rotation();
  // Keeps this object alive between leaving the old owner's list and entering the new one.
  std::shared_ptr<Object> self = shared_from_this();
  engine_.Detach(*this);
  if (parent) {
    auto& siblings = parent->children_;
    // Counted after detaching, so `index` refers to the list without this object: moving A to
    // index 2 in A, B, C gives B, C, A.
    const int count = static_cast<int>(siblings.size());
    siblings.insert(index < 0 || index > count ? siblings.end() : siblings.begin() + index, self);
    parent_ = parent;
    engine_.SetSceneRecursive(*this, parent->scene_);
  } else {
    engine_.InsertRoot(*scene, self, index);
  }
  if (keepWorld) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  engine_.MarkStructureChanged();
  engine_.RefreshActivation(*this);
}

Component* Object::AddComponent(const TypeInfo& type) {
  Component* component = engine_.CreateComponent(type);
  component->object_ = this;
  components_.emplace_back(component);
  engine_.OnComponentAdded(*component);
  return component;
}

Component* Object::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->Type().name == typeName) return c.get();
  }
  return nullptr;
}

int Object::SendMessage(std::string_view method, const MethodArg& arg) {
  int taken = 0;
  // Indexing rather than iterators, because a called method may add components and make the vector
  // reallocate. The size is read again each round, so components added that way are visited too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    const MethodInfo* info = c.Type().FindMethod(method);
    if (!info) continue;
    MethodArg converted;
    std::string error;
    if (!ConvertArg(arg, info->arg, converted, error)) {
      engine_.GetLog().Error(Path() + ": " + c.Type().name + "." + std::string(method) + ": " + error);
      continue;
    }
    info->call(c, converted);
    ++taken;
  }
  return taken;
}

void Object::Remove() {
  engine_.Remove(*this);
}

std::string Object::Path() const {
  std::string path = "/" + name_;
  for (const Object* o = parent_; o; o = o->parent_)
    path = "/" + o->name_ + path;
  return path;
}

Ref<Object> MakeRef(Object* object) {
  if (!object) return {};
  // shared_from_this requires that a shared pointer already owns the object; otherwise it throws
  // std::bad_weak_ptr.
  return Ref<Object>(std::weak_ptr<Object>(object->shared_from_this()), &object->released_);
}

}  // namespace lk
