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

 private:
  bool IsHead() const;
};

}  // namespace lanekeep
