#include "game/arsenal/ExCanon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/arsenal/Shot.h"
#include "game/level/Pool.h"
#include "platform/Object.h"

namespace lanekeep {

void ExCanon::Describe(lk::TypeBuilder<ExCanon>& type) {
  type.Method("SetEx", &ExCanon::SetEx);
}

void ExCanon::OnEnable() {
  // The effect stays for its full time after the latest activation.
  CancelInvoke("SetEx");
  Invoke("SetEx", kShownSeconds);
}

void ExCanon::SetEx() {
  lk::Object& self = GetObject();
  if (Shot* shot = Shot::instance) {
    if (Shot::Pool* list = shot->EffectListOf(self.Tag())) pool::GiveBack(*list, self);
  }
  self.Hide();
}

}  // namespace lanekeep
