// Reload sounds of the turret's guns, bound to the animation events of their reload animations. Both the
// body and the head of a gun carry it; only the head (tagged "head") plays the sound, so a reload sounds
// once.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class WeaponReload : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<WeaponReload>& type);

  void ShotGunReload();
  void UziReload();
  void M16Reload();
  // The reload sound of the gun this object belongs to, found by the turret's child it sits under: one
  // animation controller serves the three guns, so its reload clip calls this and the turret's layout
  // (the same one the weapon controller reads) says which gun is reloading.
  void Reload();

 private:
  bool IsHead() const;
};

}  // namespace lanekeep
