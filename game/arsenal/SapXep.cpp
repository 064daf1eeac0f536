/*
 * Describes two fields and one empty method by name; there is no other logic.
 */
#include "game/arsenal/SapXep.h"

namespace lanekeep {

void SapXep::Describe(lk::TypeBuilder<SapXep>& type) {
  type.Field("Bullet", &SapXep::Bullet).Field("Bullet2", &SapXep::Bullet2);
  type.Method("SapXepBullet", &SapXep::SapXepBullet);
}

void SapXep::SapXepBullet() {}

}  // namespace lanekeep
