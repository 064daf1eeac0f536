// The arrival UFO of the UFO levels. It has no flight code: its animation brings it in, shows the kinds the
// player owns on its deck and calls three events — SetCount takes the stock away, SetShot starts the level
// (touch unblocked, progress bar running, first wave), CompleteAttack reports the UFO finished to the
// wave spawner.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class UfoSetShot : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<UfoSetShot>& type);

  void Start() override;

  // --- Called by the arrival animation ---
  void SetCount();
  void SetShot();
  void CompleteAttack();

  // One display object per item kind, shown when the player owns the kind.
  lk::Ref<lk::Object> BoomTrsSumObj;
  lk::Ref<lk::Object> FireTrsSumObj;
  lk::Ref<lk::Object> TulanhTrsSumObj;
  lk::Ref<lk::Object> Gun2TrsSumObj;
  lk::Ref<lk::Object> Gun3TrsSumObj;
};

}  // namespace lanekeep
