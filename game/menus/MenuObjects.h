// Showing and hiding the menu's panels and looks: only an object that is not already so changes, so that
// its OnEnable / OnDisable run once per real change. Shared by the menu controller's source files.
#pragma once

#include "platform/Object.h"

namespace lanekeep::menu {

inline void ShowObject(lk::Object* object) {
  if (object && !object->ActiveSelf()) object->Show();
}

inline void HideObject(lk::Object* object) {
  if (object && object->ActiveSelf()) object->Hide();
}

}  // namespace lanekeep::menu
