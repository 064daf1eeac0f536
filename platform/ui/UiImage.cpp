/*
 * Turns the fill settings into the shape to show: FilledRect() trims a rectangle from the side
 * opposite the fill's origin, and Radial() gives a sector. Both work from the current fields and
 * change nothing.
 */
#include "platform/ui/UiImage.h"

namespace lk {

void UiImage::Describe(TypeBuilder<UiImage>& t) {
  t.Base<UiGraphic>();
  t.Field("sprite", &UiImage::sprite).Field("fillAmount", &UiImage::fillAmount);
  t.Field("fillMethod", &UiImage::fillMethod).Field("fillOrigin", &UiImage::fillOrigin);
  t.Field("fillClockwise", &UiImage::fillClockwise);
  // Bindable, so that a slider's change bindings can drive a fill.
  t.Method("SetFillAmount", &UiImage::SetFillAmount);
}

Rect UiImage::FilledRect(const Rect& full) const {
  Rect shown = full;
  const glm::vec2 size = full.Size() * fillAmount.Get();
  if (fillMethod == FillMethod::Horizontal) {
    if (fillOrigin == FillOrigin::Right) {
      shown.min.x = full.max.x - size.x;
    } else {
      // Any origin but Right fills from the left here, even Top or Bottom. At fill 0.25, a
      // rectangle from x 10 to 210 is cut to 10 to 60.
      shown.max.x = full.min.x + size.x;
    }
  } else if (fillMethod == FillMethod::Vertical) {
    if (fillOrigin == FillOrigin::Top) {
      shown.min.y = full.max.y - size.y;
    } else {
      shown.max.y = full.min.y + size.y;
    }
  }
  return shown;
}

RadialFill UiImage::Radial() const {
  float start = 90.0f;
  switch (fillOrigin) {
    case FillOrigin::Right:
      start = 0.0f;
      break;
    case FillOrigin::Bottom:
      start = 270.0f;
      break;
    case FillOrigin::Left:
      start = 180.0f;
      break;
    case FillOrigin::Start:
    case FillOrigin::Top:
      break;
  }
  // Other fill methods get a full turn. A radial fill of 0.25, clockwise from the top, gives {90,
  // -90}.
  const float sweep = 360.0f * (fillMethod == FillMethod::Radial ? fillAmount.Get() : 1.0f);
  return {start, fillClockwise ? -sweep : sweep};
}

}  // namespace lk
