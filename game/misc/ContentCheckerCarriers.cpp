/*
 * Checks the objects that fly across a level: the item UFO, the balloon and the arrival UFO. Check
 * is the way in and gives nothing for a scene without a ManagerEmnemy; otherwise it goes through
 * the UFO spawners and the balloon spawners, then tests the arrival UFO once for the whole scene.
 * The first two find their carrier through CarrierOf and stop when it returns null, since their
 * remaining checks read the carrier. Problems gather in one line list, which
 * ContentChecker::CheckScene adds to its report.
 */
#include "game/misc/ContentCheckerCarriers.h"

#include <array>
#include <string_view>

#include "game/enemies/ManagerEmnemy.h"
#include "game/items/FlyCoin.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/items/SetUFO.h"
#include "game/items/UfoSetShot.h"
#include "game/menus/UIStartGame.h"
#include "game/misc/ContentCheckReport.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/physics/ContactArea.h"

namespace lanekeep {
namespace {

using Lines = check::LineList;

using check::AllOf;

// A carrier is the first child of its spawner, starts inactive and is hit through a contact area.
template <class Carrier>
const Carrier* CarrierOf(const lk::Object& spawner, const char* what, Lines& out) {
  // Only child 0 is looked at, so a carrier placed further down counts as missing. The child count
  // is tested first because there may be no child to dereference.
  const Carrier* carrier = spawner.ChildCount() > 0 ? spawner.Child(0)->GetComponent<Carrier>() : nullptr;
  if (!carrier) {
    out.Add(spawner, "children[0]", std::string("the spawner's first child must be the ") + what);
    return nullptr;
  }
  const lk::Object& object = carrier->GetObject();
  // These two problems do not stop the check: the carrier is still returned, so the caller can
  // report what else is wrong with it.
  if (object.ActiveSelf()) out.Add(object, "active", "must start inactive; its spawner brings it in");
  if (!object.GetComponent<lk::ContactArea>()) out.Add(object, "ContactArea", "none; nothing could hit it");
  return carrier;
}

void CheckDrops(const FlyUFO& ufo, Lines& out) {
  struct Container {
    const char* field;
    const lk::Ref<lk::Object> FlyUFO::*ref;
    const char* tag;
  };
  // The tag depends on the container, so a drop moved to another container is reported even if its
  // tag is a valid one elsewhere.
  static constexpr std::array<Container, 5> kContainers{{
      {"BoomTrsSum", &FlyUFO::BoomTrsSum, "itemboom"},
      {"FireTrsSum", &FlyUFO::FireTrsSum, "itemfire"},
      {"TulanhTrsSum", &FlyUFO::TulanhTrsSum, "itemtulanh"},
      {"Gun2TrsSum", &FlyUFO::Gun2TrsSum, "itemgun2"},
      {"Gun3TrsSum", &FlyUFO::Gun3TrsSum, "itemgun3"},
  }};
  for (const Container& c : kContainers) {
    const lk::Object* container = (ufo.*c.ref).Get();
    if (!container) {
      out.Add(ufo.GetObject(), c.field, "not set; a hit could never release that kind");
      // The tests below read the container, so an unset one ends here and the next kind follows.
      continue;
    }
    if (container->ChildCount() == 0) out.Add(*container, "children", "no drop objects");
    // An empty container just skips this loop. A drop is tested for three separate things and can
    // give up to three lines.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
      const lk::Object& drop = *container->Child(i);
      if (drop.Tag() != c.tag)
        out.Add(drop, "tag", "\"" + drop.Tag() + "\", a drop of " + c.field + " needs \"" + c.tag + "\"");
      if (drop.ActiveSelf()) out.Add(drop, "active", "must start inactive; a hit releases it");
      if (drop.GetComponent<lk::ContactArea>())
        out.Add(drop, "ContactArea", "a released drop must not take taps or hits; it only shows the payment");
    }
  }
}

void CheckItemUfo(const SetUFO& spawner, Lines& out) {
  // Tested before the UFO is looked for, so a missing entry point is reported even when the UFO is
  // missing too.
  if (!spawner.PoStart) out.Add(spawner.GetObject(), "PoStart", "not set; the UFO has no entry point");
  const FlyUFO* ufo = CarrierOf<FlyUFO>(spawner.GetObject(), "item UFO (FlyUFO)", out);
  if (!ufo) return;
  std::size_t waypoints = 0;
  // Unset entries do not count: a list of 11 with one unset gives 10 and is reported. More than 11
  // pass.
  for (const auto& point : ufo->SumPointUFO)
    waypoints += point ? 1 : 0;
  if (waypoints < ContentCheckerCarriers::kUfoWaypoints)
    out.Add(ufo->GetObject(), "SumPointUFO",
            std::to_string(waypoints) + " waypoints, need 11 (0 to 9 for the flight, 10 the exit)");
  if (!ufo->target) out.Add(ufo->GetObject(), "target", "not set; the UFO has nothing to fly to");
  // Written as a negated comparison so that NaN is caught along with 0 and negative speeds; speed
  // <= 0 would let NaN through.
  if (!(ufo->speed > 0.0f)) out.Add(ufo->GetObject(), "speed", "must be above 0");
  CheckDrops(*ufo, out);
}

void CheckBalloon(const FlyCoin& spawner, Lines& out) {
  // Counts the set entries, and the loop finds the largest x among them. Entries at x -8 and -6
  // plus an unset one give 2 entries and -6 as the rightmost.
  std::size_t entries = 0;
  float rightmostEntry = -1e9f;
  for (const auto& point : spawner.SumPoint) {
    if (!point) continue;
    ++entries;
    rightmostEntry = std::max(rightmostEntry, point->GetTransform().Position().x);
  }
  if (entries == 0) out.Add(spawner.GetObject(), "SumPoint", "no entry points");
  const FlyflowSin* balloon = CarrierOf<FlyflowSin>(spawner.GetObject(), "balloon (FlyflowSin)", out);
  if (!balloon) return;
  const lk::Object& object = balloon->GetObject();
  const lk::Object* end = balloon->Poend.Get();
  if (!end) {
    // With the rightmost entry at -6, an end point at -5 passes and one at exactly -6 is reported.
    // Without entries the comparison is skipped, as rightmostEntry would still hold its starting
    // value and the missing entries already have their line.
    out.Add(object, "Poend", "not set; the balloon would never leave");
  } else if (entries > 0 && !(end->GetTransform().Position().x > rightmostEntry)) {
    out.Add(object, "Poend", "must lie right of every entry point; the balloon drifts right to it");
  }
  if (balloon->Sum.empty()) out.Add(object, "Sum", "no coin objects; a hit could never pay");
  for (const auto& coin : balloon->Sum) {
    if (coin && coin->ActiveSelf()) out.Add(*coin, "active", "must start inactive; a hit releases it");
  }
  // The count comes first so that Child(1) is read only when it exists.
  if (object.ChildCount() < 2 || !object.Child(1)->GetComponent<lk::Animator>())
    out.Add(object, "children[1]", "the balloon's second child must be its bar, with an Animator");
}

void CheckArrival(const lk::Scene& scene, const std::string& sceneName, Lines& out) {
  const std::vector<UfoSetShot*> arrivals = AllOf<UfoSetShot>(scene);
  // The scene's name decides which rule applies: it is turned into a level number, and
  // ManagerEmnemy says whether that number is a UFO level. The numbers in the message below are
  // plain text and have to be kept in step with it.
  const bool ufoLevel = ManagerEmnemy::IsUfoLevelNumber(UIStartGame::LevelNumberOfLevel(sceneName));
  if (!ufoLevel) {
    for (const UfoSetShot* arrival : arrivals)
      out.Add(arrival->GetObject(), "UfoSetShot",
              "only the UFO levels (5, 10, 15, 23, 28) have an arrival UFO");
    return;
  }
  // None and several are both wrong, and neither points to one object, so the line goes to "/".
  // Returning here leaves exactly one entry for front() below.
  if (arrivals.size() != 1) {
    out.Add("/", "UfoSetShot",
            "a UFO level needs exactly one arrival UFO, found " + std::to_string(arrivals.size()) +
                "; its waves wait for it");
    return;
  }
  const UfoSetShot& arrival = *arrivals.front();
  const lk::Object& object = arrival.GetObject();
  // Asks about the whole hierarchy, so an active arrival UFO under a hidden parent is reported
  // too.
  if (!object.ActiveInHierarchy())
    out.Add(object, "active", "must be shown at start; its animation starts the level");
  if (!object.GetComponent<lk::Animator>()) out.Add(object, "Animator", "none; nothing would call SetShot");
  // Holds the addresses of this arrival's own references, so it is built on each call and cannot
  // be static.
  const std::array<std::pair<const char*, const lk::Ref<lk::Object>*>, 5> displays{{
      {"BoomTrsSumObj", &arrival.BoomTrsSumObj},
      {"FireTrsSumObj", &arrival.FireTrsSumObj},
      {"TulanhTrsSumObj", &arrival.TulanhTrsSumObj},
      {"Gun2TrsSumObj", &arrival.Gun2TrsSumObj},
      {"Gun3TrsSumObj", &arrival.Gun3TrsSumObj},
  }};
  for (const auto& [field, display] : displays) {
    if (!*display) out.Add(object, field, "not set");
  }
}

}  // namespace

std::vector<std::string> ContentCheckerCarriers::Check(const lk::Scene& scene, const std::string& sceneName) {
  Lines out;
  // Comes before the other checks so that a menu scene is not asked for carriers.
  if (AllOf<ManagerEmnemy>(scene).empty()) return {};
  for (const SetUFO* spawner : AllOf<SetUFO>(scene))
    CheckItemUfo(*spawner, out);
  for (const FlyCoin* spawner : AllOf<FlyCoin>(scene))
    CheckBalloon(*spawner, out);
  CheckArrival(scene, sceneName, out);
  return out.Take();
}

}  // namespace lanekeep
