/*
 * Flies an object toward a marker and pays out one drop when a blast hits it. Start collects the
 * drops of the owned kinds into Sum and places the marker; Update steps toward the marker and
 * picks a new waypoint on arrival. A contact with one of the hit tags stops the flight, adds to
 * the stored stock through Pay and hides the object.
 */
#include "game/items/FlyUFO.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "game/level/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"

namespace lanekeep {
namespace {

constexpr std::array<std::string_view, 5> kHitTags = {"bum", "bum2", "bum3", "bumboom", "bumfire"};

// A drop's tag, the stock it adds to, how much, and the count label that shows it.
struct DropKind {
  std::string_view tag;
  const char* stockKey;
  int amount;
  void (ManagerItem::*refresh)();
};
// A drop tagged itemgun2 adds 32 to the stock under kCountGun2 and then refreshes that label. The
// refresh method reads the same key back, so key and method must be changed together.
constexpr std::array<DropKind, 5> kDropKinds = {{
    {"itemboom", keys::kCountBoom, 1, &ManagerItem::SetItemBoom},
    {"itemfire", keys::kCountFire, 1, &ManagerItem::SetItemFire},
    {"itemgun2", keys::kCountGun2, 32, &ManagerItem::SetItemGun2},
    {"itemtulanh", keys::kCountTulanh, 1, &ManagerItem::SetItemTulanh},
    {"itemgun3", keys::kCountGun3, 28, &ManagerItem::SetItemGun3},
}};

const DropKind* DropKindOf(const std::string& tag) {
  for (const DropKind& kind : kDropKinds) {
    if (kind.tag == tag) return &kind;
  }
  return nullptr;
}

}  // namespace

void FlyUFO::Describe(lk::TypeBuilder<FlyUFO>& type) {
  type.Field("BoomTrsSum", &FlyUFO::BoomTrsSum)
      .Field("FireTrsSum", &FlyUFO::FireTrsSum)
      .Field("TulanhTrsSum", &FlyUFO::TulanhTrsSum)
      .Field("Gun2TrsSum", &FlyUFO::Gun2TrsSum)
      .Field("Gun3TrsSum", &FlyUFO::Gun3TrsSum)
      .Field("Sum", &FlyUFO::Sum)
      .Field("SumPointUFO", &FlyUFO::SumPointUFO)
      .Field("startmove", &FlyUFO::startmove)
      .Field("step", &FlyUFO::step)
      .Field("speed", &FlyUFO::speed)
      .Field("target", &FlyUFO::target)
      .Field("iseam", &FlyUFO::iseam)
      .Field("indexitem", &FlyUFO::indexitem);
  type.Method("GetTarget", &FlyUFO::GetTarget);
}

bool FlyUFO::IsHit(const std::string& tag) {
  for (std::string_view hit : kHitTags) {
    if (hit == tag) return true;
  }
  return false;
}

FlyUFO::Payment FlyUFO::PaymentFor(const std::string& dropTag) {
  const DropKind* kind = DropKindOf(dropTag);
  return kind ? Payment{kind->stockKey, kind->amount} : Payment{};
}

// Readies the object for another flight after a hit: iseam allows one payment again and startmove
// lets Update run. The marker is not touched, so a reactivated UFO carries on toward its old
// waypoint.
void FlyUFO::OnEnable() {
  if (auto* sprite = GetObject().GetComponent<lk::Sprite>()) sprite->SetEnabled(true);
  iseam = false;
  startmove = true;
}

void FlyUFO::Start() {
  FillSum();
  GetTarget();
}

// The drops of the kinds the player can use, in the order bomb, fire bottle, Uzi, freezer, M16.
void FlyUFO::FillSum() {
  Sum.clear();
  const lk::Settings* settings = GetEngine().GetSettings();
  const std::array<std::pair<const char*, const lk::Ref<lk::Object>*>, 5> containers{{
      {keys::kBoom, &BoomTrsSum},
      {keys::kFire, &FireTrsSum},
      {keys::kGun2, &Gun2TrsSum},
      {keys::kTulanh, &TulanhTrsSum},
      {keys::kGun3, &Gun3TrsSum},
  }};
  for (const auto& [key, container] : containers) {
    const lk::Object* parent = container->Get();
    // A kind is skipped unless its stored value is exactly 1. Without settings Sum stays empty and
    // a hit pays nothing.
    if (!settings || !parent || settings->Read(key) != 1) continue;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
      Sum.push_back(lk::MakeRef(parent->Child(i)));
  }
}

void FlyUFO::GetTarget() {
  const int count = static_cast<int>(SumPointUFO.size());
  // The upper bound is exclusive: with 11 waypoints the call is Range(0, 10), which gives 0 to 9
  // and leaves out the exit at index 10.
  const int i = GetEngine().Rng().Range(0, count - 1);
  MoveTargetTo(static_cast<std::size_t>(i));
  startmove = true;
}

void FlyUFO::MoveTargetTo(std::size_t waypoint) {
  lk::Object* marker = target.Get();
  // An index outside the list, including a negative one turned into a huge unsigned value, leaves
  // the marker where it is.
  const lk::Object* point = waypoint < SumPointUFO.size() ? SumPointUFO[waypoint].Get() : nullptr;
  if (marker && point) marker->GetTransform().SetPosition(point->GetTransform().Position());
}

void FlyUFO::Update() {
  if (!startmove) return;
  step = speed * GetEngine().GetTime().deltaTime;
  const ManagerEmnemy* spawner = ManagerEmnemy::Instance;
  // Done every frame before the goal is read: on arrival GetTarget moves the marker to a random
  // waypoint, and this puts it back at the exit, so the UFO stays there.
  if (spawner && spawner->isEndGame) MoveTargetTo(kExitWaypoint);
  const lk::Object* marker = target.Get();
  if (!marker) return;
  const glm::vec3 goal = marker->GetTransform().Position();
  lk::Transform& transform = GetTransform();
  transform.SetPosition(lk::MoveTowards(transform.Position(), goal, step));
  if (lk::SamePosition(transform.Position(), goal)) GetTarget();
}

// Only the player's blasts reach the UFO. Every other area it crosses (the shooting area that covers the
// field, the enemies, the drops) is passed by; were it hidden by those, it would never fly.
void FlyUFO::OnContactEnter(lk::Object& other) {
  if (!IsHit(other.Tag())) return;
  // Limits the payment to one per activation, even if a second blast touches the UFO in the same
  // step.
  if (!iseam) {
    iseam = true;
    startmove = false;
    const int i = GetEngine().Rng().Range(0, static_cast<int>(Sum.size()) - 1);
    indexitem = i;
    if (static_cast<std::size_t>(i) < Sum.size()) {
      if (lk::Object* drop = Sum[static_cast<std::size_t>(i)].Get()) Pay(*drop);
    }
  }
  GetObject().Hide();
}

void FlyUFO::Pay(lk::Object& drop) {
  if (const DropKind* kind = DropKindOf(drop.Tag())) {
    if (lk::Settings* settings = GetEngine().GetSettings()) {
      // Summed in 64 bits and capped, so a stock of 2147483640 plus 32 ends at 2147483647 instead
      // of wrapping to a negative count.
      const std::int64_t total = std::int64_t{settings->Read(kind->stockKey)} + kind->amount;
      settings->Write(kind->stockKey, static_cast<std::int32_t>(std::min<std::int64_t>(
                                          total, std::numeric_limits<std::int32_t>::max())));
      settings->Save();
    }
    // Runs after the write, because the refresh method reads the stored stock.
    if (ManagerItem* items = ManagerItem::Instance) (items->*kind->refresh)();
  }
  drop.GetTransform().SetPosition(GetTransform().Position());
  drop.Show();
}

}  // namespace lanekeep
