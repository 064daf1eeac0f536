// Registers the UI components with the type registry under their data names: "Canvas", "UiRect",
// "UiImage", "UiText", "UiButton", "UiPointerBindings", "UiSlider", "UiScrollView", "WorldCanvas".
#pragma once

namespace lk {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& types);

}  // namespace lk
