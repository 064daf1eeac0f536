/*
 * Calls SetSpeedStart on an entering object that has a GoblinControler; contacts with other
 * objects are ignored.
 */
#include "game/enemies/BoxCheck.h"

#include "game/enemies/GoblinControler.h"
#include "platform/Object.h"

namespace lanekeep {

void BoxCheck::Describe(lk::TypeBuilder<BoxCheck>& /*type*/) {}

void BoxCheck::OnContactEnter(lk::Object& other) {
  if (GoblinControler* enemy = other.GetComponent<GoblinControler>()) enemy->SetSpeedStart();
}

}  // namespace lanekeep
