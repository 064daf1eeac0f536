/*
 * Lists a label's own data fields after naming UiGraphic as the described base.
 */
#include "platform/ui/UiText.h"

namespace lk {

void UiText::Describe(TypeBuilder<UiText>& t) {
  t.Base<UiGraphic>();
  t.Field("text", &UiText::text).Field("fontSize", &UiText::fontSize).Field("font", &UiText::font);
  t.Field("alignment", &UiText::alignment);
}

}  // namespace lk
