// The shell and cartridge icons of the guns' clip and magazine displays, as the weapon controller's parts
// share them: a round is loaded while its icon is active in the scene, and loaded icons run from index 0.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"

namespace lanekeep::clip {

using Icons = std::vector<lk::Ref<lk::Object>>;

inline void Activate(const lk::Ref<lk::Object>& object, bool active) {
  if (lk::Object* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

// A shell or cartridge is loaded when its icon is active in the scene.
inline bool Loaded(const Icons& icons, std::size_t index) {
  if (index >= icons.size()) return false;
  const lk::Object* icon = icons[index].Get();
  return icon && icon->ActiveInHierarchy();
}

// Loading shows an icon and its slot holder; unloading hides the icon.
inline void Load(const Icons& icons, std::size_t index) {
  if (index >= icons.size()) return;
  lk::Object* icon = icons[index].Get();
  if (!icon) return;
  if (lk::Object* holder = icon->Parent(); holder && !holder->ActiveSelf()) holder->SetActive(true);
  if (!icon->ActiveSelf()) icon->SetActive(true);
}

inline void Unload(const Icons& icons, std::size_t index) {
  if (index < icons.size()) Activate(icons[index], false);
}

// Unloads the highest loaded icon, searching from the last one down.
inline void UnloadHighest(const Icons& icons) {
  for (std::size_t i = icons.size(); i-- > 0;) {
    if (Loaded(icons, i)) {
      Unload(icons, i);
      return;
    }
  }
}

}  // namespace lanekeep::clip
