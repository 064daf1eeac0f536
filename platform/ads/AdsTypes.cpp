/*
 * Makes the overlay component known to the type registry under its name.
 */
#include "platform/ads/AdsTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/ads/TestAdOverlay.h"

namespace lk {

void RegisterAdsTypes(TypeRegistry& types) {
  types.Register<TestAdOverlay>("TestAdOverlay");
}

}  // namespace lk
