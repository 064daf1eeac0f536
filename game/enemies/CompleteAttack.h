// On a placeholder wave member: reports itself done to the spawner as soon as it starts, so a wave made only
// of placeholders is passed at once.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class CompleteAttack : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<CompleteAttack>& type);

  void Start() override;
};

}  // namespace lanekeep
