// The base of every component, built-in or script: lifecycle hooks called by the engine, contact and pointer
// hooks, and the time-based services (delayed calls by method name and resumable routines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/MethodArg.h"

namespace lk {

class CastCache;
class Engine;
class Object;
class Routine;
class Transform;
struct TypeInfo;

using RoutineId = std::uint64_t;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  const TypeInfo& Type() const { return *type_; }
  // What lookups by class have learned about this component's registered type (ComponentCast.h); null for
  // a component made without a registration.
  CastCache* Casts() const { return casts_; }

  // A disabled component gets no start, update, contacts or pointer events; its object stays as it is.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and told so (its enable hook has run).
  bool IsLive() const { return live_; }

  // Lifecycle hooks, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Another object's contact area began to touch one of this object's.
  virtual void OnContactEnter(Object& /*other*/) {}
  // Pointer events on this object's contact area.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}

  // Calls a method of this component by name after `delay` seconds of game time.
  void Invoke(std::string_view method, float delay);
  // Calls it first after `delay` seconds, then every `period` seconds.
  void InvokeRepeating(std::string_view method, float delay, float period);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Runs the routine at once up to its first wait; it goes on from there in the frame's routine phase.
  // Refused (and logged) on an object that is not active in the hierarchy.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class Engine;
  friend class Object;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  CastCache* casts_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace lk
