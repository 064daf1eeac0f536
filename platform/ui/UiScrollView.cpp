#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/UiLayout.h"

namespace lk {

void UiScrollView::Describe(TypeBuilder<UiScrollView>& t) {
  t.Field("content", &UiScrollView::content).Field("normalizedPosition", &UiScrollView::normalizedPosition);
}

void UiScrollView::Awake() {
  const Object* strip = content.Get();
  if (strip && strip->Parent() != &GetObject()) {
    GetEngine().GetLog().Warning(
        GetObject().Path() + ": UiScrollView.content must be a child of the scroll view; it does not scroll");
  }
}

float UiScrollView::ScrollRange() const {
  const Object* strip = content.Get();
  if (!strip || strip->Parent() != &GetObject()) return 0.0f;
  UiLayout layout;
  const UiFrame& view = layout.Of(GetObject());
  const float unit = std::abs(view.scale.x);
  if (!view.canvas || unit <= 0.0f) return 0.0f;
  const float width = layout.Of(*strip).rect.Width() / unit;
  return std::max(0.0f, width - std::abs(view.local.Width()));
}

void UiScrollView::Drag(float canvasDeltaX) {
  const float range = ScrollRange();
  if (range <= 0.0f) return;
  UiLayout layout;
  const float unit = std::abs(layout.Of(GetObject()).scale.x);
  SetNormalizedPosition(dragStart_ - canvasDeltaX / unit / range);
}

}  // namespace lk
