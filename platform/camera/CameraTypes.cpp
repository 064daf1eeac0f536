/*
 * Ties the Camera class to its data name in the registry.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/camera/Camera.h"

namespace lk {

void RegisterCameraTypes(TypeRegistry& types) {
  types.Register<Camera>("Camera");
}

}  // namespace lk
