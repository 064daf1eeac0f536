/*
 * Enlists under the type UiGraphic itself, so images, labels and other derived controls share one
 * list in the engine.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/Engine.h"

namespace lk {

void UiGraphic::Describe(TypeBuilder<UiGraphic>& t) {
  t.Field("color", &UiGraphic::color).Field("raycastTarget", &UiGraphic::raycastTarget);
}

void UiGraphic::OnEnable() {
  GetEngine().Enlist(typeid(UiGraphic), *this);
}

void UiGraphic::OnDisable() {
  GetEngine().Delist(typeid(UiGraphic), *this);
}

}  // namespace lk
