/*
 * Turns a call described by data into a real one: without a component name it goes to every
 * matching component through Object::SendMessage, otherwise one component and method are looked up
 * and the argument is converted first.
 */
#include "platform/MethodBinding.h"

#include "platform/Engine.h"

namespace lk {

int MethodBinding::Invoke() const {
  Object* object = target.Get();
  if (!object || object->IsRemoved()) return 0;
  if (component.empty()) {
    const int taken = object->SendMessage(method, arg);
    if (taken == 0)
      object->GetEngine().GetLog().Error(object->Path() + ": no component has a method \"" + method + "\"");
    return taken;
  }
  // Lookup stops at the first component with this type name, so a named call returns at most 1.
  Component* c = object->GetComponent(component);
  const MethodInfo* info = c ? c->Type().FindMethod(method) : nullptr;
  if (!info) {
    object->GetEngine().GetLog().Error(object->Path() + ": no " + component + "." + method + " to call");
    return 0;
  }
  MethodArg converted;
  std::string error;
  if (!ConvertArg(arg, info->arg, converted, error)) {
    object->GetEngine().GetLog().Error(object->Path() + ": " + component + "." + method + ": " + error);
    return 0;
  }
  info->call(*c, converted);
  return 1;
}

}  // namespace lk
