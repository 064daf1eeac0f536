#include "game/enemies/GunSung.h"

#include "platform/Object.h"

namespace lanekeep {

void GunSung::Describe(lk::TypeBuilder<GunSung>& type) {
  type.Field("TrasGunSung", &GunSung::TrasGunSung)
      .Field("SumTrasGunSung", &GunSung::SumTrasGunSung)
      .Field("pointTarget", &GunSung::pointTarget)
      .Field("speed", &GunSung::speed)
      .Field("ismove", &GunSung::ismove);
}

void GunSung::SetMove(glm::vec3 Poend) {
  pointTarget = Poend;
  ismove = true;
}

}  // namespace lanekeep
