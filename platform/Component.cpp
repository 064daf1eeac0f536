/*
 * Forwards what a component asks for to the engine of its object: enable changes go to the
 * lifecycle code, delayed calls to the scheduler and routines to the routine runner. The engine is
 * reached through the object pointer, so these services need a component that already sits on an
 * object. Delayed calls are looked up by name in the registered type, which must therefore list
 * the method.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace lk {

Transform& Component::GetTransform() const {
  return object_->GetTransform();
}
Engine& Component::GetEngine() const {
  return object_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
  // An unchanged value returns early, so the enable and disable hooks are not asked for again.
  // Without an object only the flag is stored.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) GetEngine().OnComponentEnabledChanged(*this);
}

namespace {

const MethodInfo* FindOrLog(const Component& c, std::string_view method, std::string_view service) {
  const MethodInfo* info = c.Type().FindMethod(method);
  if (!info) {
    c.GetEngine().GetLog().Error(c.GetObject().Path() + ": " + std::string(service) + ": " + c.Type().name +
                                 " has no method \"" + std::string(method) + "\"");
  }
  return info;
}

}  // namespace

void Component::Invoke(std::string_view method, float delay) {
  if (const MethodInfo* info = FindOrLog(*this, method, "delayed call")) {
    Engine& engine = GetEngine();
    // A negative delay counts as 0, and the period 0.0 asks for a single call: at time 12 a delay
    // of 1.5 makes it due at 13.5.
    engine.GetScheduler().Schedule(*this, *info, engine.GetTime().time + std::max(0.0f, delay), 0.0);
  }
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
  const MethodInfo* info = FindOrLog(*this, method, "repeating call");
  if (!info) return;
  Engine& engine = GetEngine();
  if (period <= 0.0f) {
    engine.GetLog().Error(object_->Path() + ": repeating call \"" + std::string(method) +
                          "\" needs a period above 0; it is called once");
  }
  // A period of 0 or less was logged above and becomes 0 here, which schedules one call.
  engine.GetScheduler().Schedule(*this, *info, engine.GetTime().time + std::max(0.0f, delay),
                                 std::max(0.0f, period));
}

void Component::CancelInvoke(std::string_view method) {
  GetEngine().GetScheduler().Cancel(*this, method);
}
void Component::CancelInvoke() {
  GetEngine().GetScheduler().CancelAll(*this);
}
bool Component::IsInvoking(std::string_view method) const {
  return GetEngine().GetScheduler().IsScheduled(*this, method);
}

RoutineId Component::StartRoutine(Routine routine) {
  return GetEngine().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
  GetEngine().Routines().Stop(id);
}
void Component::StopAllRoutines() {
  GetEngine().Routines().StopAll(*this);
}

}  // namespace lk
