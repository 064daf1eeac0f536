// What a component implements so that animation clips can fill it in part: the "fill" track of a clip sets
// the fill amount of the first component of the target object that is Fillable (a UI image: a bar that
// empties, a countdown ring that sweeps). The clip sets the amount every frame it plays, so setting an
// unchanged amount must be cheap.
#pragma once

namespace lk {

class Fillable {
 public:
  virtual ~Fillable() = default;
  // How much is shown, 0..1.
  virtual float FillAmount() const = 0;
  // Values outside 0..1 are clamped by the component.
  virtual void SetFillAmount(float amount) = 0;
};

}  // namespace lk
