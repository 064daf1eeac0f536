// Keeps its object for the whole run: the first DontDestroy to wake moves its object's tree into the
// scene of objects kept across scene loads; a copy that a later scene brings along removes its own object
// at once, before the object's other scripts start.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class DontDestroy : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<DontDestroy>& type);

  // The one surviving keeper; null until the first wakes.
  static DontDestroy* Instance;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace lanekeep
