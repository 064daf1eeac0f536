/*
 * Keeps a number within a range whose ends may be given in either order, and reports changes to
 * bound methods. Pointer fractions and direct sets both end in SetValue, which stays silent when
 * the clamped value is unchanged.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

namespace lk {

void UiSlider::Describe(TypeBuilder<UiSlider>& t) {
  t.Field("value", &UiSlider::value)
      .Field("minValue", &UiSlider::minValue)
      .Field("maxValue", &UiSlider::maxValue);
  t.Field("interactable", &UiSlider::interactable).Field("onValueChanged", &UiSlider::onValueChanged);
}

void UiSlider::Awake() {
  value = Clamped(value);
}

float UiSlider::Clamped(float v) const {
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  return std::isnan(v) ? low : std::clamp(v, low, high);
}

void UiSlider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
}

void UiSlider::SetValue(float v) {
  const float next = Clamped(v);
  if (next == value) return;
  value = next;
  // Runs over a copy, so a binding may edit the list meanwhile.
  const std::vector<MethodBinding> bindings = onValueChanged;
  for (MethodBinding binding : bindings) {
    if (std::holds_alternative<std::monostate>(binding.arg)) binding.arg = value;
    binding.Invoke();
  }
}

void UiSlider::SetFraction(float fraction) {
  const float f = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
  // With minValue 10 and maxValue 0, fraction 0.25 gives 7.5.
  SetValue(minValue + (maxValue - minValue) * f);
}

}  // namespace lk
