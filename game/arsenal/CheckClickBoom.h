// A marker script that level scenes carry on their item buttons; it has no behaviour of its own.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class CheckClickBoom : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<CheckClickBoom>& type);
};

}  // namespace lanekeep
