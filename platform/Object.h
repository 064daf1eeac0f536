// A scene object: name, tag, own active flag, parent and ordered children, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentCast.h"
#include "platform/MethodArg.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace lk {

class Engine;
class Scene;
struct TypeInfo;

class Object : public std::enable_shared_from_this<Object> {
 public:
  // Objects are made by the engine (Engine::CreateObject, Instantiate, the scene loader).
  Object(Engine& engine, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Engine& GetEngine() const { return engine_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const { return active_; }
  // True when this object and every ancestor are active.
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  Object* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Object* Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  // The first direct child with this name.
  Object* FindChild(std::string_view name) const;
  // A descendant by a relative path of names, "a/b/c".
  Object* Find(std::string_view path) const;
  std::size_t SiblingIndex() const;
  // Moves this object under `parent` (null: to the root of its scene) at `index` (-1: last). The world
  // position is kept when `keepWorld` is set, else the local values are.
  void SetParent(Object* parent, bool keepWorld = false, int index = -1);
  bool IsDescendantOf(const Object& ancestor) const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* AddComponent(const TypeInfo& type);
  template <class C>
  C* AddComponent();
  template <class C>
  C* GetComponent() const;
  template <class C>
  std::vector<C*> GetComponents() const;
  template <class C>
  C* GetComponentInChildren(bool includeInactive = false) const;
  template <class C>
  C* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;

  // Calls the named method on every component of this object that has one; returns how many took it.
  int SendMessage(std::string_view method, const MethodArg& arg = {});

  Scene* GetScene() const { return scene_; }
  // Removed objects are gone from every phase; the engine lets go of them at the end of the frame.
  bool IsRemoved() const { return removed_; }
  void Remove();
  // "/Root/Child/Leaf" within its scene.
  std::string Path() const;

 private:
  friend class Engine;
  friend Ref<Object> MakeRef(Object* object);
  template <class C>
  friend Ref<C> MakeRef(C* component);

  Engine& engine_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool removed_ = false;
  // Let go of by the engine after its removal: references read null, its memory is not freed yet.
  bool released_ = false;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

// Weak handles; null in, null out.
Ref<Object> MakeRef(Object* object);
template <class C>
Ref<C> MakeRef(C* component) {
  if (!component) return {};
  Object& object = component->GetObject();
  return Ref<C>(std::weak_ptr<C>(std::shared_ptr<C>(object.shared_from_this(), component)),
                &object.released_);
}

template <class C>
C* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = ComponentAs<C>(c.get())) return typed;
  }
  return nullptr;
}

template <class C>
std::vector<C*> Object::GetComponents() const {
  std::vector<C*> out;
  for (const auto& c : components_) {
    if (auto* typed = ComponentAs<C>(c.get())) out.push_back(typed);
  }
  return out;
}

template <class C>
C* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (C* own = GetComponent<C>()) return own;
  for (const auto& child : children_) {
    if (C* found = child->GetComponentInChildren<C>(includeInactive)) return found;
  }
  return nullptr;
}

template <class C>
C* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (C* found = o->GetComponent<C>()) return found;
  }
  return nullptr;
}

}  // namespace lk
