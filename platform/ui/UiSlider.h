// A horizontal UI slider: a value between a minimum (left end) and a maximum (right end). Pressing on it
// sets the value under the pointer and dragging moves it; every change calls the change bindings, with the
// new value as the argument of bindings that give none.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/MethodBinding.h"
#include "platform/TypeRegistry.h"

namespace lk {

class UiSlider : public Component {
 public:
  static void Describe(TypeBuilder<UiSlider>& t);

  float Value() const { return value; }
  // Clamped to the range; a change calls the change bindings.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Sets the value at a fraction (0..1) of the way from the left end.
  void SetFraction(float fraction);

  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool interactable = true;
  std::vector<MethodBinding> onValueChanged;

  void Awake() override;

 private:
  float Clamped(float v) const;
};

}  // namespace lk
