/*
 * Registers the eight arsenal scripts with the registry the caller passes in. Each type is paired
 * with a string literal that is independent of the C++ class name, so renaming a class leaves its
 * registered name as it was.
 */
#include "game/arsenal/ArsenalTypes.h"

#include "game/arsenal/Bullet.h"
#include "game/arsenal/CheckClickBoom.h"
#include "game/arsenal/ExCanon.h"
#include "game/arsenal/RotaBoom.h"
#include "game/arsenal/SapXep.h"
#include "game/arsenal/Shot.h"
#include "game/arsenal/ThrowSimulation.h"
#include "game/arsenal/WeaponReload.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterArsenalTypes(lk::TypeRegistry& types) {
  types.Register<Shot>("Shot");
  types.Register<Bullet>("Bullet");
  types.Register<WeaponReload>("WeaponReload");
  types.Register<ExCanon>("ExCanon");
  types.Register<ThrowSimulation>("ThrowSimulation");
  types.Register<RotaBoom>("RotaBoom");
  types.Register<CheckClickBoom>("CheckClickBoom");
  types.Register<SapXep>("SapXep");
}

}  // namespace lanekeep
