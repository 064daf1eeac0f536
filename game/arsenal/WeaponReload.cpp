#include "game/arsenal/WeaponReload.h"

#include "game/audio/MusicManager.h"
#include "game/level/Tags.h"
#include "platform/Object.h"

namespace lanekeep {

void WeaponReload::Describe(lk::TypeBuilder<WeaponReload>& type) {
  type.Method("ShotGunReload", &WeaponReload::ShotGunReload)
      .Method("UziReload", &WeaponReload::UziReload)
      .Method("M16Reload", &WeaponReload::M16Reload);
}

bool WeaponReload::IsHead() const {
  return GetObject().Tag() == tags::kGunHead;
}

void WeaponReload::ShotGunReload() {
  if (IsHead() && MusicManager::Instance) MusicManager::Instance->ShotGun_Reload();
}

void WeaponReload::UziReload() {
  if (IsHead() && MusicManager::Instance) MusicManager::Instance->Uzi_Reload();
}

void WeaponReload::M16Reload() {
  if (IsHead() && MusicManager::Instance) MusicManager::Instance->M16_Reload();
}

}  // namespace lanekeep
