#include "game/enemies/EnemyTypes.h"

#include "game/enemies/GoblinControler.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/IntroLv1.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/enemies/Mu.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterEnemyTypes(lk::TypeRegistry& types) {
  types.Register<ManagerEmnemy>("ManagerEmnemy");
  types.Register<IntroLv1>("IntroLv1");
  types.Register<GoblinControler>("GoblinControler");
  types.Register<GunSung>("GunSung");
  types.Register<Mu>("Mu");
}

}  // namespace lanekeep
