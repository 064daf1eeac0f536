/*
 * Flies a revealed pickup to its target and credits the matching stock once per showing. Update
 * moves it each frame until it arrives, then calls Pay, hides the object and sets ismove, which
 * idles Update until OnEnable clears it. Pay picks the stock by the object's tag and the amount by
 * its label text, then updates the settings, the manager's count label and the wave spawner. The
 * gift hands over its wave member through SetGiftMember before the pickup is shown.
 */
#include "game/pickups/Coin.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIManaer.h"
#include "game/pickups/PickupTarget.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/ui/UiText.h"

namespace lanekeep {
namespace {

// A pickup's tag, the stock it adds to and the count label that shows it.
struct PickupKind {
  std::string_view tag;
  const char* stockKey;
  // Called on the ManagerItem instance after the stock is stored, so that each kind redraws its
  // own count.
  void (ManagerItem::*refresh)();
};
constexpr std::array<PickupKind, 5> kKinds = {{
    {"itemboom", keys::kCountBoom, &ManagerItem::SetItemBoom},
    {"itemfire", keys::kCountFire, &ManagerItem::SetItemFire},
    {"itemtulanh", keys::kCountTulanh, &ManagerItem::SetItemTulanh},
    {"itemgun2", keys::kCountGun2, &ManagerItem::SetItemGun2},
    {"itemgun3", keys::kCountGun3, &ManagerItem::SetItemGun3},
}};

// Nine digits give at most 999,999,999, which fits a 32-bit int, so ParseAmount cannot overflow
// while it accumulates.
constexpr std::size_t kMaxAmountDigits = 9;

}  // namespace

void Coin::Describe(lk::TypeBuilder<Coin>& type) {
  type.Field("target", &Coin::target)
      .Field("speed", &Coin::speed)
      .Field("y", &Coin::y)
      .Field("ismove", &Coin::ismove)
      .Field("countboom", &Coin::countboom);
}

// "+25" skips the first character unchecked, then builds 2 and 2 * 10 + 5 = 25. A lone "+" is too
// short, and "+2a" fails at the letter.
std::optional<int> Coin::ParseAmount(const std::string& label) {
  if (label.size() < 2 || label.size() > kMaxAmountDigits + 1) return std::nullopt;
  int amount = 0;
  for (std::size_t i = 1; i < label.size(); ++i) {
    const char c = label[i];
    if (c < '0' || c > '9') return std::nullopt;
    amount = amount * 10 + (c - '0');
  }
  return amount;
}

void Coin::SetGiftMember(lk::Object* member) {
  giftMember_ = lk::MakeRef(member);
}

void Coin::OnEnable() {
  ismove = false;
}

void Coin::Update() {
  if (ismove) return;
  const float dt = GetEngine().GetTime().deltaTime;
  lk::Transform& transform = GetTransform();
  // The drift comes before the goal is taken and tested. Without a target the goal is the drifted
  // position itself, so the pickup arrives and pays in its first update.
  transform.SetPosition(transform.Position() + transform.Up() * (y * dt));
  const glm::vec3 goal = PickupTarget::PointFor(GetObject(), target.Get());
  transform.SetPosition(lk::MoveTowards(transform.Position(), goal, speed * dt));
  if (!lk::SamePosition(transform.Position(), goal)) return;
  Pay();
  GetObject().Hide();
  ismove = true;
}

void Coin::Pay() {
  const PickupKind* kind = nullptr;
  for (const PickupKind& k : kKinds) {
    if (GetObject().Tag() == k.tag) kind = &k;
  }
  if (!kind) return;

  lk::UiText* label = AmountLabel();
  countboom = label ? label->Text() : std::string();
  const std::optional<int> amount = ParseAmount(countboom);
  if (!amount) {
    GetEngine().GetLog().Warning("Coin: " + GetObject().Path() + ": amount label (child 2, its child 0) " +
                                 (label ? "reads \"" + countboom + "\"" : "is missing") +
                                 ", expected one sign or letter then digits; nothing added to \"" +
                                 kind->stockKey + "\"");
    return;
  }

  ManagerItem* items = ManagerItem::Instance;
  lk::Settings* settings = GetEngine().GetSettings();
  // The intro depends on the stored flag still being 0 and is asked for before the stock changes.
  if (kind->tag == "itemboom" && settings && settings->Read(keys::kBantay) == 0 && items)
    items->BantayIntro();
  if (UIManaer* ui = UIManaer::Instance) ui->FlyTextGamePlay(GetTransform().Position(), *amount);
  if (settings) {
    // Summed in 64 bits and capped: a stock of 2,147,483,640 plus 25 is stored as 2,147,483,647
    // instead of wrapping to a negative count.
    const std::int64_t total = std::int64_t{settings->Read(kind->stockKey)} + *amount;
    settings->Write(kind->stockKey, static_cast<std::int32_t>(std::min<std::int64_t>(
                                        total, std::numeric_limits<std::int32_t>::max())));
    settings->Save();
  }
  if (items) (items->*kind->refresh)();
  // A gift that stands in a wave leaves it once its pickup has paid; otherwise that wave never ends.
  if (ManagerEmnemy* spawner = ManagerEmnemy::Instance; spawner && giftMember_)
    spawner->CompleteAttack(giftMember_.Get());
  // Forgotten after paying, so a later showing cannot report the same wave member again.
  giftMember_.Reset();
}

lk::UiText* Coin::AmountLabel() const {
  const lk::Object& self = GetObject();
  // Both counts are checked before indexing; a null result makes Pay log a warning and add
  // nothing.
  if (self.ChildCount() < 3 || self.Child(2)->ChildCount() < 1) return nullptr;
  return self.Child(2)->Child(0)->GetComponent<lk::UiText>();
}

}  // namespace lanekeep
