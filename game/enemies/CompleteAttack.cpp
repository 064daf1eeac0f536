/*
 * Hands its own object to the spawner's CompleteAttack on start, or does nothing without a
 * spawner.
 */
#include "game/enemies/CompleteAttack.h"

#include "game/enemies/ManagerEmnemy.h"

namespace lanekeep {

void CompleteAttack::Describe(lk::TypeBuilder<CompleteAttack>& /*type*/) {}

void CompleteAttack::Start() {
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance) spawner->CompleteAttack(&GetObject());
}

}  // namespace lanekeep
