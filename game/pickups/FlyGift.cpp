/*
 * Opens a gift on the first contact with a blast and shows the reveal object that matches the
 * gift's tag. The reveal is looked up once, at Start or at the opening, whichever comes first,
 * while isgift blocks further contacts until the gift is activated again. Open places the reveal,
 * gives its UnlockIcon or Coin the surrounding wave member and shows it; from there that component
 * finishes the job and reports the member to the spawner. For an unlock icon it also stores the
 * key and holds back shooting through Shot.
 */
#include "game/pickups/FlyGift.h"

#include <array>
#include <string_view>

#include "game/arsenal/Shot.h"
#include "game/level/StoredKeys.h"
#include "game/level/Tags.h"
#include "game/pickups/Coin.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"

namespace lanekeep {
namespace {

// Gift tags in the order of the manager's reveal container.
constexpr std::array<std::string_view, 10> kGiftTags = {
    "giftboom", "giftfire", "gifttulanh", "giftgun2", "giftgun3",
    "itemboom", "itemfire", "itemtulanh", "itemgun2", "itemgun3",
};

// An unlock icon's tag and the availability key it sets.
struct Unlock {
  std::string_view iconTag;
  const char* key;
};
constexpr std::array<Unlock, 5> kUnlocks = {{
    {"unlockboom", keys::kBoom},
    {"unlockfire", keys::kFire},
    {"unlockgun2", keys::kGun2},
    {"unlockgun3", keys::kGun3},
    {"unlocktulanh", keys::kTulanh},
}};

constexpr std::array<std::string_view, 5> kOpeningTags = {
    tags::kBlastShotgun, tags::kBlastUzi, tags::kBlastM16, tags::kBlastBoom, tags::kBlastFire};

constexpr std::string_view kGiftMemberTag = tags::kGift;
constexpr std::string_view kManagerTag = tags::kManager;

}  // namespace

void FlyGift::Describe(lk::TypeBuilder<FlyGift>& type) {
  type.Field("GiftUnlock", &FlyGift::GiftUnlock)
      .Field("ManagerOnj", &FlyGift::ManagerOnj)
      .Field("isgift", &FlyGift::isgift);
}

// The position in kGiftTags is the child index, so "giftgun2" gives 3 and "itemboom" gives 5;
// reordering either the table or the container's children changes what gifts reveal.
int FlyGift::RevealIndex(const std::string& giftTag) {
  for (std::size_t i = 0; i < kGiftTags.size(); ++i) {
    if (kGiftTags[i] == giftTag) return static_cast<int>(i);
  }
  return -1;
}

bool FlyGift::OpensGift(const std::string& hitTag) {
  for (std::string_view tag : kOpeningTags) {
    if (tag == hitTag) return true;
  }
  return false;
}

void FlyGift::Start() {
  ChooseGiftUnlock();
}

// Makes the gift openable and visible again; the reveal chosen earlier is kept.
void FlyGift::OnEnable() {
  isgift = false;
  SetSprites(true);
}

void FlyGift::OnContactEnter(lk::Object& other) {
  if (isgift || !OpensGift(other.Tag())) return;
  Open();
}

// Runs at the first start, or at the opening when a blast reaches the gift before it has started (the
// contact phase of a frame comes before its starts).
void FlyGift::ChooseGiftUnlock() {
  if (chosen_) return;
  // Set before the lookup, so a failed search is not repeated. ManagerOnj keeps its previous value
  // when no tagged object is found.
  chosen_ = true;
  if (lk::Object* found = GetEngine().FindWithTag(kManagerTag)) ManagerOnj = lk::MakeRef(found);
  lk::Object* manager = ManagerOnj.Get();
  const int index = RevealIndex(GetObject().Tag());
  // The container is child 4, so the manager needs at least five children.
  if (!manager || index < 0 || manager->ChildCount() <= static_cast<std::size_t>(kRevealContainer)) return;
  lk::Object* container = manager->Child(kRevealContainer);
  if (static_cast<std::size_t>(index) < container->ChildCount())
    GiftUnlock = lk::MakeRef(container->Child(static_cast<std::size_t>(index)));
}

void FlyGift::Open() {
  ChooseGiftUnlock();
  isgift = true;
  SetSprites(false);
  lk::Object* reveal = GiftUnlock.Get();
  if (!reveal) return;

  // The first child, when there is one, marks where the reveal appears.
  lk::Object* spot = GetObject().ChildCount() > 0 ? GetObject().Child(0) : &GetObject();
  reveal->GetTransform().SetPosition(spot->GetTransform().Position());
  // Gifts with the same tag share one reveal object, so the member is replaced at every opening,
  // and before Show so that the component has it from its first frame.
  lk::Object* member = GiftMember();
  if (auto* icon = reveal->GetComponent<UnlockIcon>()) icon->SetGiftMember(member);
  if (auto* pickup = reveal->GetComponent<Coin>()) pickup->SetGiftMember(member);
  reveal->Show();

  for (const Unlock& unlock : kUnlocks) {
    // Item pickups match no entry and leave the loop without touching the settings or Shot.
    if (reveal->Tag() != unlock.iconTag) continue;
    // The kind is won for good: saved at once, whatever happens to the level afterwards.
    if (lk::Settings* settings = GetEngine().GetSettings()) {
      settings->Write(unlock.key, 1);
      settings->Save();
    }
    if (Shot* shot = Shot::instance) {
      // Undone by UnlockIcon::OnPointerDown, which clears the flag and calls BoxEna when the icon
      // is tapped.
      shot->isgift = true;
      shot->BoxDis();
    }
    return;
  }
}

// Covers the gift's own sprite and its first child's; deeper or later children keep their state.
void FlyGift::SetSprites(bool enabled) {
  if (auto* own = GetObject().GetComponent<lk::Sprite>()) own->SetEnabled(enabled);
  if (GetObject().ChildCount() == 0) return;
  if (auto* child = GetObject().Child(0)->GetComponent<lk::Sprite>()) child->SetEnabled(enabled);
}

// The walk starts at the parent, so the gift's own tag is not considered.
lk::Object* FlyGift::GiftMember() const {
  for (lk::Object* o = GetObject().Parent(); o; o = o->Parent()) {
    if (o->Tag() == kGiftMemberTag) return o;
  }
  return nullptr;
}

}  // namespace lanekeep
