// The in-level stock of consumables and gun ammunition: damage values, item buttons and counters, the drop
// roll and the stock animations of the UFO levels.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

class ManagerItem : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ManagerItem>& type);

  // The item stock of the scene; null when the scene has none.
  static ManagerItem* Instance;

  void Awake() override;
  void OnDestroy() override;

  // On a UFO level, the stock taken away at the start is given back when the win is scheduled.
  void SetCountUpUFO();
};

}  // namespace lanekeep
