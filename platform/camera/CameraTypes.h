// Registers the camera component with the type registry under its data name, "Camera".
#pragma once

namespace lk {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace lk
