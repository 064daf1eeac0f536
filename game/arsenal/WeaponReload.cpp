/*
 * Turns reload animation events into reload sounds through MusicManager. Reload works out from the
 * turret's child order which gun this object sits under and passes on to that gun's own method.
 * Those methods do the filtering: they stay silent unless this object carries the head tag and an
 * audio manager exists.
 */
#include "game/arsenal/WeaponReload.h"

#include "game/arsenal/Shot.h"
#include "game/audio/MusicManager.h"
#include "game/level/Tags.h"
#include "platform/Object.h"

namespace lanekeep {

void WeaponReload::Describe(lk::TypeBuilder<WeaponReload>& type) {
  type.Method("ShotGunReload", &WeaponReload::ShotGunReload)
      .Method("UziReload", &WeaponReload::UziReload)
      .Method("M16Reload", &WeaponReload::M16Reload)
      .Method("Reload", &WeaponReload::Reload);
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

void WeaponReload::Reload() {
  // Climbs until the parent is the turret, leaving gunModel as the turret's direct child, since
  // GunOfTurretChild goes by that child's position.
  const lk::Object* gunModel = &GetObject();
  while (gunModel->Parent() && gunModel->Parent()->Tag() != tags::kTurret)
    gunModel = gunModel->Parent();
  const lk::Object* turret = gunModel->Parent();
  // The climb reached the top of the hierarchy without meeting a turret, so no gun can be told.
  if (!turret) return;
  for (std::size_t i = 0; i < turret->ChildCount(); ++i) {
    if (turret->Child(i) != gunModel) continue;
    switch (Shot::GunOfTurretChild(i)) {
      case Shot::kShotGun:
        ShotGunReload();
        break;
      case Shot::kUzi:
        UziReload();
        break;
      case Shot::kM16:
        M16Reload();
        break;
      default:
        break;
    }
    return;
  }
}

}  // namespace lanekeep
