// A method call set up in data: a target object, a method name and an optional argument. Buttons and
// pointer bindings of UI controls hold these.
#pragma once

#include <string>

#include "platform/MethodArg.h"
#include "platform/Ref.h"

namespace lk {

class Object;

struct MethodBinding {
  Ref<Object> target;
  // The type name of the component to call; empty calls every component of the target that has the method.
  std::string component;
  std::string method;
  MethodArg arg;

  // Calls the method; returns how many components took the call. A missing target or method is logged.
  int Invoke() const;
};

}  // namespace lk
