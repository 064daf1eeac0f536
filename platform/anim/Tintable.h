// What a component implements so that animation clips can tint it: the "color" and "alpha" tracks of a
// clip read and write the colour of the first component of the target object that is Tintable (a sprite,
// a UI image, a text label).
#pragma once

#include "platform/Color.h"

namespace lk {

class Tintable {
 public:
  virtual ~Tintable() = default;
  // RGBA in 0..1.
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace lk
