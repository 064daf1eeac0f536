/*
 * Shows the displays of the owned kinds once in Start, then hands three animation events on to the
 * level's singletons. Each event looks its singleton up at the moment of the call and skips it
 * when it is null. The component keeps no state between events.
 */
#include "game/items/UfoSetShot.h"

#include <array>
#include <utility>

#include "game/arsenal/Shot.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerHeath.h"
#include "game/level/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"

namespace lanekeep {

void UfoSetShot::Describe(lk::TypeBuilder<UfoSetShot>& type) {
  type.Field("BoomTrsSumObj", &UfoSetShot::BoomTrsSumObj)
      .Field("FireTrsSumObj", &UfoSetShot::FireTrsSumObj)
      .Field("TulanhTrsSumObj", &UfoSetShot::TulanhTrsSumObj)
      .Field("Gun2TrsSumObj", &UfoSetShot::Gun2TrsSumObj)
      .Field("Gun3TrsSumObj", &UfoSetShot::Gun3TrsSumObj);
  type.Method("SetCount", &UfoSetShot::SetCount)
      .Method("SetShot", &UfoSetShot::SetShot)
      .Method("CompleteAttack", &UfoSetShot::CompleteAttack);
}

// The kinds the player owns appear on the UFO, about to be taken.
void UfoSetShot::Start() {
  const lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  // Holds the address of each member, so the loop tests the reference itself; a new kind needs a
  // row here as well as a field in Describe.
  const std::array<std::pair<const char*, const lk::Ref<lk::Object>*>, 5> kinds{{
      {keys::kBoom, &BoomTrsSumObj},
      {keys::kFire, &FireTrsSumObj},
      {keys::kGun2, &Gun2TrsSumObj},
      {keys::kTulanh, &TulanhTrsSumObj},
      {keys::kGun3, &Gun3TrsSumObj},
  }};
  for (const auto& [key, display] : kinds) {
    // Any stored value but 1 leaves the display as the scene set it; nothing here hides one.
    if (settings->Read(key) == 1 && *display) (*display)->Show();
  }
}

void UfoSetShot::SetCount() {
  if (ManagerItem* items = ManagerItem::Instance) items->SetCountDownUFO();
}

void UfoSetShot::SetShot() {
  // The three steps are independent: a missing singleton skips only its own.
  if (Shot* weapons = Shot::instance) weapons->isstoptouche = false;
  if (ManagerHeath* bars = ManagerHeath::instance) bars->ismove = true;
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance) spawner->SpawnEmnemy();
}

void UfoSetShot::CompleteAttack() {
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance) spawner->CompleteAttack(&GetObject());
}

}  // namespace lanekeep
