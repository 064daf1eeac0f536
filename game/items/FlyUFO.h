// The item UFO: it wanders between waypoints in the sky; a hit by a player's shot or thrown blast adds one
// random owned item kind to the stock, saved at once, and releases that kind's drop object, which flies to
// the kind's button. Once the level has ended it heads for the exit waypoint and stays there.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class FlyUFO : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<FlyUFO>& type);

  // The waypoint the UFO leaves by once the level has ended; random targets never draw it.
  static constexpr std::size_t kExitWaypoint = 10;

  // True for the tags of the blasts that hit the UFO: the three guns' impacts, the bomb and the fire bottle.
  static bool IsHit(const std::string& tag);
  // What a drop of this tag adds: its stock key and amount; null key for a tag that is no drop kind.
  struct Payment {
    const char* key = nullptr;
    int amount = 0;
  };
  static Payment PaymentFor(const std::string& dropTag);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnContactEnter(lk::Object& other) override;

  // Picks the next waypoint at random, never the last one of the list.
  void GetTarget();

  // One container per item kind; its children are the drop objects of that kind.
  lk::Ref<lk::Object> BoomTrsSum;
  lk::Ref<lk::Object> FireTrsSum;
  lk::Ref<lk::Object> TulanhTrsSum;
  lk::Ref<lk::Object> Gun2TrsSum;
  lk::Ref<lk::Object> Gun3TrsSum;
  // The drop objects of the owned kinds, filled at start.
  std::vector<lk::Ref<lk::Object>> Sum;
  // Waypoints; entry 10 is the exit used once the level has ended.
  std::vector<lk::Ref<lk::Object>> SumPointUFO;
  // The UFO is flying.
  bool startmove = false;
  // Distance allowed this frame (units).
  float step = 0.0f;
  // Flight speed (units/s).
  float speed = 20.0f;
  // Marker whose position is the current waypoint.
  lk::Ref<lk::Object> target;
  // Already paid since it was last activated.
  bool iseam = false;
  // Index in Sum of the drop chosen on the hit.
  int indexitem = 0;

 private:
  void FillSum();
  void Pay(lk::Object& drop);
  void MoveTargetTo(std::size_t waypoint);
};

}  // namespace lanekeep
