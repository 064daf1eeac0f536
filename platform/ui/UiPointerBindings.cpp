/*
 * Runs the bindings of a press or release in list order.
 */
#include "platform/ui/UiPointerBindings.h"

namespace lk {

void UiPointerBindings::Describe(TypeBuilder<UiPointerBindings>& t) {
  t.Field("onPointerDown", &UiPointerBindings::onPointerDown);
  t.Field("onPointerUp", &UiPointerBindings::onPointerUp);
}

void UiPointerBindings::Fire(const std::vector<MethodBinding>& bindings) {
  if (!IsLive()) return;
  // A binding may change the list while it runs, so the loop uses a copy.
  const std::vector<MethodBinding> calls = bindings;
  for (const MethodBinding& binding : calls)
    binding.Invoke();
}

}  // namespace lk
