/*
 * Registers ADManager with the type registry under the name "ADManager".
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/ADManager.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterGameAdsTypes(lk::TypeRegistry& types) {
  types.Register<ADManager>("ADManager");
}

}  // namespace lanekeep
