// Where a UI control sits inside its parent's rectangle, in reference pixels. The anchors mark fractions
// of the parent's rectangle (0..1 each way, from its bottom-left corner); equal anchors pin the control to
// one point, different ones stretch it with the parent. The pivot is the control's own reference point
// (0..1 of its size), placed `anchoredPosition` away from the anchors' reference point.
//
// An object under a canvas without a UiRect fills its parent (anchors 0..1, no size change). Either way the
// object's transform moves it further: its local position (x, y) is an offset in reference pixels and its
// local scale scales it (and its children) about the pivot. Rotation is not applied to UI.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/ui/Rect.h"

namespace lk {

class UiRect : public Component {
 public:
  static void Describe(TypeBuilder<UiRect>& t);

  // The rectangle in the space of a parent rectangle, before the transform's offset and scale.
  Rect Place(const Rect& parent) const;

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  // Reference pixels from the anchors' reference point to the pivot.
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  // Reference pixels added to the anchors' span: the size itself when both anchors are equal.
  glm::vec2 sizeDelta{100.0f, 100.0f};
};

// The placement of an object that has no UiRect: it fills its parent.
Rect FillParent(const Rect& parent);

}  // namespace lk
