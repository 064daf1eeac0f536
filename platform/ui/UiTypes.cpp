/*
 * Ties each UI component class to a name in the registry it is given. The names are plain strings,
 * separate from the C++ identifiers, so renaming a class leaves its registered name alone, while
 * editing a string changes the registered name.
 */
#include "platform/ui/UiTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerBindings.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/WorldCanvas.h"

namespace lk {

void RegisterUiTypes(TypeRegistry& types) {
  types.Register<Canvas>("Canvas");
  types.Register<UiRect>("UiRect");
  types.Register<UiImage>("UiImage");
  types.Register<UiText>("UiText");
  types.Register<UiButton>("UiButton");
  types.Register<UiPointerBindings>("UiPointerBindings");
  types.Register<UiSlider>("UiSlider");
  types.Register<UiScrollView>("UiScrollView");
  types.Register<WorldCanvas>("WorldCanvas");
}

}  // namespace lk
