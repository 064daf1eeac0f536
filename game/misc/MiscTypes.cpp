/*
 * Binds the FPS and Light component classes to the type names "FPS" and "Light".
 */
#include "game/misc/MiscTypes.h"

#include "game/misc/FPS.h"
#include "game/misc/Light.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterMiscTypes(lk::TypeRegistry& types) {
  types.Register<FPS>("FPS");
  types.Register<Light>("Light");
}

}  // namespace lanekeep
