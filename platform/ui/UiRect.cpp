/*
 * Places a control by its pivot, then spreads its size around that point.
 */
#include "platform/ui/UiRect.h"

namespace lk {

void UiRect::Describe(TypeBuilder<UiRect>& t) {
  t.Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot);
  t.Field("anchoredPosition", &UiRect::anchoredPosition).Field("sizeDelta", &UiRect::sizeDelta);
}

Rect UiRect::Place(const Rect& parent) const {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 lowAnchor = parent.min + parentSize * anchorMin;
  const glm::vec2 highAnchor = parent.min + parentSize * anchorMax;
  const glm::vec2 size = highAnchor - lowAnchor + sizeDelta;
  // In a parent from 0 to 400, anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give size 380 and
  // a pivot at 200, so the control runs from 10 to 390.
  const glm::vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
  const glm::vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

Rect FillParent(const Rect& parent) {
  return parent;
}

}  // namespace lk
