// Method bindings called when the pointer is pressed on a UI control and when that press is released,
// wherever the pointer then is (an item button arms on the press and throws on the release). Every press
// gets its release, also when a drag of a scroll view takes the press over.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/MethodBinding.h"
#include "platform/TypeRegistry.h"

namespace lk {

class UiPointerBindings : public Component {
 public:
  static void Describe(TypeBuilder<UiPointerBindings>& t);

  void PointerDown() { Fire(onPointerDown); }
  void PointerUp() { Fire(onPointerUp); }

  std::vector<MethodBinding> onPointerDown;
  std::vector<MethodBinding> onPointerUp;

 private:
  void Fire(const std::vector<MethodBinding>& bindings);
};

}  // namespace lk
