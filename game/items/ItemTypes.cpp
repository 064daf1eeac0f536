#include "game/items/ItemTypes.h"

#include "game/items/ManagerItem.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterItemTypes(lk::TypeRegistry& types) {
  types.Register<ManagerItem>("ManagerItem");
}

}  // namespace lanekeep
