/*
 * Registers the six pickup components under names equal to their class names, including FlyGift
 * and the UnlockIcon and Coin components it looks for on the object it reveals.
 */
#include "game/pickups/PickupTypes.h"

#include "game/pickups/Coin.h"
#include "game/pickups/CoinEmnemy.h"
#include "game/pickups/FlyGift.h"
#include "game/pickups/FlyTextCoin.h"
#include "game/pickups/SetDis.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

void RegisterPickupTypes(lk::TypeRegistry& types) {
  types.Register<FlyGift>("FlyGift");
  types.Register<UnlockIcon>("UnlockIcon");
  types.Register<Coin>("Coin");
  types.Register<CoinEmnemy>("CoinEmnemy");
  types.Register<FlyTextCoin>("FlyTextCoin");
  types.Register<SetDis>("SetDis");
}

}  // namespace lanekeep
