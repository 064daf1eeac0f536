#include "platform/ui/UiButton.h"

#include "platform/Engine.h"

namespace lk {

void UiButton::Describe(TypeBuilder<UiButton>& t) {
  t.Field("onClick", &UiButton::onClick).Field("interactable", &UiButton::interactable);
}

void UiButton::Click() {
  if (!IsLive() || !interactable) return;
  if (GetEngine().Tracing()) GetEngine().Trace("click " + GetObject().Path());
  // A binding may change this button's list (a panel rebuilt on click); the calls use the list as it was.
  const std::vector<MethodBinding> bindings = onClick;
  for (const MethodBinding& binding : bindings)
    binding.Invoke();
}

}  // namespace lk
