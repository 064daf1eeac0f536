// What UI images and text labels share: a colour (tinted by animation clips) and whether the control
// takes the pointer (a raycast target: buttons under it can be pressed, and the pointer counts as over
// the UI there).
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/anim/Tintable.h"

namespace lk {

class UiGraphic : public Component, public Tintable {
 public:
  static void Describe(TypeBuilder<UiGraphic>& t);

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  Color color = kWhite;
  bool raycastTarget = true;

  // Live graphics enlist with the engine, so that the UI finds them without walking every object. A class
  // built on this one that has its own enable or disable hook must call these too.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lk
