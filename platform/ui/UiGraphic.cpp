#include "platform/ui/UiGraphic.h"

namespace lk {

void UiGraphic::Describe(TypeBuilder<UiGraphic>& t) {
  t.Field("color", &UiGraphic::color).Field("raycastTarget", &UiGraphic::raycastTarget);
}

}  // namespace lk
