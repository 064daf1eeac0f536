/*
 * Ties each enemy component class to the name it is registered under. The strings repeat the class
 * names letter for letter, including spellings such as ManagerEmnemy. Data refers to the
 * components by these strings, so changing one here without changing the data would break the link
 * between them, even though the code would still compile.
 */
#include "game/enemies/EnemyTypes.h"

#include "game/enemies/BoxCheck.h"
#include "game/enemies/CompleteAttack.h"
#include "game/enemies/ExplosionEmnemy.h"
#include "game/enemies/Eye.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/IntroLv1.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/enemies/Mu.h"
#include "game/enemies/SetDisEm.h"
#include "game/enemies/SetP.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterEnemyTypes(lk::TypeRegistry& types) {
  types.Register<ManagerEmnemy>("ManagerEmnemy");
  types.Register<IntroLv1>("IntroLv1");
  types.Register<GoblinControler>("GoblinControler");
  types.Register<HitFlash>("HitFlash");
  types.Register<GunSung>("GunSung");
  types.Register<Mu>("Mu");
  types.Register<ExplosionEmnemy>("ExplosionEmnemy");
  types.Register<SetP>("SetP");
  types.Register<SetDisEm>("SetDisEm");
  types.Register<CompleteAttack>("CompleteAttack");
  types.Register<BoxCheck>("BoxCheck");
  types.Register<Eye>("Eye");
}

}  // namespace lanekeep
