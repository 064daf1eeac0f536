#include "game/items/ManagerItem.h"

namespace lanekeep {

ManagerItem* ManagerItem::Instance = nullptr;

void ManagerItem::Describe(lk::TypeBuilder<ManagerItem>& type) {
  type.Method("SetCountUpUFO", &ManagerItem::SetCountUpUFO);
}

void ManagerItem::Awake() {
  Instance = this;
}

void ManagerItem::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Giving back the UFO level's stock is completed with the item stock; until then the win of a UFO level
// leaves the stock as it is.
void ManagerItem::SetCountUpUFO() {}

}  // namespace lanekeep
