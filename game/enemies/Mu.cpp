#include "game/enemies/Mu.h"

namespace lanekeep {

void Mu::Describe(lk::TypeBuilder<Mu>& type) {
  type.Field("rotate", &Mu::rotate);
  type.Method("SetMu", &Mu::SetMu);
}

void Mu::SetMu() {
  rotate = true;
}

}  // namespace lanekeep
