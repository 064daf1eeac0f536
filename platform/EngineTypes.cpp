/*
 * Fills a type registry by passing it to the registration function of each engine area in turn;
 * EngineSystems calls this when the registry does not know "Sprite" yet.
 */
#include "platform/EngineTypes.h"

#include "platform/ads/AdsTypes.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiTypes.h"

namespace lk {

void RegisterEngineTypes(TypeRegistry& types) {
  RegisterRenderTypes(types);
  RegisterPhysicsTypes(types);
  RegisterAnimationTypes(types);
  RegisterUiTypes(types);
  RegisterCameraTypes(types);
  RegisterAudioTypes(types);
  RegisterAdsTypes(types);
}

}  // namespace lk
