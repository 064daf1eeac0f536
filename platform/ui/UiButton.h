// A UI button: a press on it followed by a release over it is a click, which calls its bindings in order.
// A press that slides off and is released elsewhere, or that turns into a drag of a scroll view around
// the button, is no click. A button that is not interactable still takes the pointer but does nothing.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/MethodBinding.h"
#include "platform/TypeRegistry.h"

namespace lk {

class UiButton : public Component {
 public:
  static void Describe(TypeBuilder<UiButton>& t);

  // Calls every click binding, in order, when the button is live and interactable.
  void Click();

  std::vector<MethodBinding> onClick;
  bool interactable = true;
};

}  // namespace lk
