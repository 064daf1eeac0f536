// An enemy's hat, which spins away and falls once the enemy is hurt. The spin, the throw and the hat's own
// animation are completed with the enemy attachments; the enemy needs only to knock the hat off (SetMu).
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class Mu : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<Mu>& type);

  // The hat has been knocked off and spins.
  void SetMu();

  bool rotate = false;  // the hat spins
};

}  // namespace lanekeep
