/*
 * Keeps labels, buttons and damage in step with the stored settings, which hold the real stock.
 * Start copies purchases to availability, then sets damage, buttons and labels from what it reads.
 * SetCountDownUFO records the stock and lets Update drain it by ticks; SetCountUpUFO writes the
 * recorded stock back at once and lets Update move the labels up to it. Both animations share the
 * accumulator timecountUFO and walk the kinds through kUfoOrder. The recorded amounts are fields
 * of this object, so the count-up has to follow a count-down on the same instance.
 */
#include "game/items/ManagerItem.h"

#include <algorithm>
#include <array>

#include "game/arsenal/Shot.h"
#include "game/level/ManagerHeath.h"
#include "game/level/Pool.h"
#include "game/level/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

ManagerItem* ManagerItem::Instance = nullptr;

namespace {

// Damage of one hit by upgrade level 0 .. 4; higher levels give the last entry.
struct UpgradeDame {
  const char* key;
  std::array<float, 5> dame;
};

// A row is found by its key and indexed by level: kUpgradeBoom gives 130 at level 2, and at level
// 7 its last entry, 200.
constexpr std::array<UpgradeDame, 6> kUpgradeDame{{
    {keys::kUpgradeShotgun, {70, 65, 70, 75, 80}},
    {keys::kUpgradeUzi, {40, 45, 47, 49, 50}},
    {keys::kUpgradeM16, {40, 45, 47, 49, 50}},
    {keys::kUpgradeBoom, {80, 80, 130, 150, 200}},
    {keys::kUpgradeFire, {10, 12, 14, 16, 18}},
    {keys::kUpgradeTulanh, {10, 10, 15, 18, 20}},
}};

// One stock kind as the UFO animations walk it: its stored key, its label, what the UFO recorded and
// what the label shows during the count-up.
struct StockKind {
  // Pointers to members let one loop handle all five kinds. A row that mixed the fields of two
  // kinds would drain one stock and show it on the other's label.
  const char* key;
  lk::Ref<lk::UiText> ManagerItem::*label;
  int ManagerItem::*recorded;
  int ManagerItem::*shown;
};

// The order the stock animations tick the kinds in: bomb, fire bottle, Uzi, M16, freezer.
const std::array<StockKind, 5> kUfoOrder{{
    {keys::kCountBoom, &ManagerItem::countBoom, &ManagerItem::ufoboom, &ManagerItem::ufoboomcr},
    {keys::kCountFire, &ManagerItem::countFire, &ManagerItem::ufofire, &ManagerItem::ufofirecr},
    {keys::kCountGun2, &ManagerItem::countGun2, &ManagerItem::ufogun2, &ManagerItem::ufogun2cr},
    {keys::kCountGun3, &ManagerItem::countGun3, &ManagerItem::ufogun3, &ManagerItem::ufogun3cr},
    {keys::kCountTulanh, &ManagerItem::countTulanh, &ManagerItem::ufotulanh, &ManagerItem::ufotulanhcr},
}};

// The step a count-up label takes toward `target`: big steps while far, single ones at the end.
int CountUpStep(int shown, int target) {
  // The caller makes sure that shown is below target, so a step never passes the target. On the
  // way from 0 to 9 the label shows 5, 8 and 9.
  const int gap = target - shown;
  if (gap >= 5) return 5;
  if (gap >= 3) return 3;
  return 1;
}

}  // namespace

void ManagerItem::Describe(lk::TypeBuilder<ManagerItem>& type) {
  type.Field("imageBoom", &ManagerItem::imageBoom)
      .Field("countBoom", &ManagerItem::countBoom)
      .Field("imageFire", &ManagerItem::imageFire)
      .Field("countFire", &ManagerItem::countFire)
      .Field("imageTulanh", &ManagerItem::imageTulanh)
      .Field("countTulanh", &ManagerItem::countTulanh)
      .Field("imageGun1", &ManagerItem::imageGun1)
      .Field("imageGun2", &ManagerItem::imageGun2)
      .Field("countGun2", &ManagerItem::countGun2)
      .Field("imageGun3", &ManagerItem::imageGun3)
      .Field("countGun3", &ManagerItem::countGun3)
      .Field("dameShotgun", &ManagerItem::dameShotgun)
      .Field("dameUzi", &ManagerItem::dameUzi)
      .Field("dameM16", &ManagerItem::dameM16)
      .Field("dameBoom", &ManagerItem::dameBoom)
      .Field("dameFire", &ManagerItem::dameFire)
      .Field("dameTulanh", &ManagerItem::dameTulanh)
      .Field("Bantay", &ManagerItem::Bantay)
      .Field("coinFly", &ManagerItem::coinFly)
      .Field("heathFly", &ManagerItem::heathFly)
      .Field("indexCoinFlyEmnemy", &ManagerItem::indexCoinFlyEmnemy)
      .Field("timecountUFO", &ManagerItem::timecountUFO)
      .Field("delaytimerUFO", &ManagerItem::delaytimerUFO)
      .Field("ufoboom", &ManagerItem::ufoboom)
      .Field("ufofire", &ManagerItem::ufofire)
      .Field("ufotulanh", &ManagerItem::ufotulanh)
      .Field("ufogun2", &ManagerItem::ufogun2)
      .Field("ufogun3", &ManagerItem::ufogun3)
      .Field("isufocount", &ManagerItem::isufocount)
      .Field("isufoUP", &ManagerItem::isufoUP)
      .Field("ufoboomcr", &ManagerItem::ufoboomcr)
      .Field("ufofirecr", &ManagerItem::ufofirecr)
      .Field("ufotulanhcr", &ManagerItem::ufotulanhcr)
      .Field("ufogun2cr", &ManagerItem::ufogun2cr)
      .Field("ufogun3cr", &ManagerItem::ufogun3cr)
      .Field("DownEndTime", &ManagerItem::DownEndTime);
  type.Method("SetItemBoom", &ManagerItem::SetItemBoom)
      .Method("SetItemFire", &ManagerItem::SetItemFire)
      .Method("SetItemTulanh", &ManagerItem::SetItemTulanh)
      .Method("SetItemGun2", &ManagerItem::SetItemGun2)
      .Method("SetItemGun3", &ManagerItem::SetItemGun3)
      .Method("SetCountDownUFO", &ManagerItem::SetCountDownUFO)
      .Method("SetCountUpUFO", &ManagerItem::SetCountUpUFO)
      .Method("BantayIntro", &ManagerItem::BantayIntro)
      .Method("BantayIntroDis", &ManagerItem::BantayIntroDis);
}

float ManagerItem::DameForUpgrade(const std::string& upgradeKey, int level) {
  for (const UpgradeDame& row : kUpgradeDame) {
    if (upgradeKey != row.key) continue;
    const int column = std::clamp(level, 0, static_cast<int>(row.dame.size()) - 1);
    return row.dame[static_cast<std::size_t>(column)];
  }
  return -1.0f;
}

void ManagerItem::Awake() {
  Instance = this;
}

void ManagerItem::OnDestroy() {
  // Clears the pointer only if it still refers to this object; a newer instance that has already
  // taken it keeps it.
  if (Instance == this) Instance = nullptr;
}

void ManagerItem::Start() {
  Instance = this;
  // These values stay in force when there are no settings; otherwise ApplyUpgradeDamage replaces
  // all six.
  dameShotgun = kStartDameShotgun;
  dameUzi = kStartDameUzi;
  dameM16 = kStartDameM16;
  dameBoom = kStartDameBoom;
  dameFire = kStartDameFire;
  dameTulanh = kStartDameTulanh;
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  settings->InitKey(keys::kBantay, 0);
  // Comes before ShowOwnedButtons, which reads the availability keys; in the other order a new
  // purchase would get no button until the next Start.
  CopyPurchasesToAvailability();
  ApplyUpgradeDamage();
  ShowOwnedButtons();
  RefreshLabels();
}

void ManagerItem::CopyPurchasesToAvailability() {
  // Dereferenced without a check, because Start returns early when there are no settings; a new
  // caller has to make the same check first.
  lk::Settings& settings = *GetEngine().GetSettings();
  static constexpr std::array<std::pair<const char*, const char*>, 5> kPurchaseToAvailability{{
      {keys::kUziUnlock, keys::kGun2},
      {keys::kM16Unlock, keys::kGun3},
      {keys::kBoomUnlock, keys::kBoom},
      {keys::kFireUnlock, keys::kFire},
      {keys::kTulanhUnlock, keys::kTulanh},
  }};
  for (const auto& [purchase, availability] : kPurchaseToAvailability) {
    // Works in one direction: a purchase raises availability to 1, but a missing purchase does not
    // clear it, so a kind made available by other means keeps its button.
    if (settings.Read(purchase) == 1 && settings.Read(availability) != 1) settings.Write(availability, 1);
  }
}

void ManagerItem::ApplyUpgradeDamage() {
  const lk::Settings& settings = *GetEngine().GetSettings();
  // All six keys below have a row in kUpgradeDame, so the -1 for an unknown key does not reach the
  // damage fields.
  const auto dame = [&settings](const char* key) { return DameForUpgrade(key, settings.Read(key)); };
  dameBoom = dame(keys::kUpgradeBoom);
  dameFire = dame(keys::kUpgradeFire);
  dameTulanh = dame(keys::kUpgradeTulanh);
  dameShotgun = dame(keys::kUpgradeShotgun);
  dameUzi = dame(keys::kUpgradeUzi);
  dameM16 = dame(keys::kUpgradeM16);
}

void ManagerItem::ShowOwnedButtons() {
  lk::Settings& settings = *GetEngine().GetSettings();
  for (const char* key : {keys::kTulanh, keys::kGun3, keys::kGun2, keys::kFire, keys::kBoom})
    settings.InitKey(key, 0);
  const auto showExactly = [](const lk::Ref<lk::Object>& button, bool shown) {
    if (button) button->SetActive(shown);
  };
  showExactly(imageTulanh, settings.Read(keys::kTulanh) == 1);
  // A gun beside the shotgun brings the shotgun's button with it, so the player can switch back. With
  // neither gun the shotgun's button keeps the state the scene gives it.
  for (const auto& [key, button] : {std::pair{keys::kGun3, &imageGun3}, std::pair{keys::kGun2, &imageGun2}}) {
    if (settings.Read(key) == 1) {
      showExactly(*button, true);
      showExactly(imageGun1, true);
    } else {
      // Hides just this gun's own button. Hiding imageGun1 here would undo the pass before it when
      // the M16 is owned and the Uzi is not.
      showExactly(*button, false);
    }
  }
  showExactly(imageFire, settings.Read(keys::kFire) == 1);
  showExactly(imageBoom, settings.Read(keys::kBoom) == 1);
}

void ManagerItem::RefreshLabels() {
  SetItemBoom();
  SetItemFire();
  SetItemTulanh();
  SetItemGun2();
  SetItemGun3();
}

int ManagerItem::Stock(const std::string& key) const {
  const lk::Settings* settings = GetEngine().GetSettings();
  return settings ? settings->Read(key) : 0;
}

void ManagerItem::SetLabel(const lk::Ref<lk::UiText>& label, int value) {
  if (label) label->SetText(std::to_string(value));
}

void ManagerItem::SetItemBoom() {
  SetLabel(countBoom, Stock(keys::kCountBoom));
}
void ManagerItem::SetItemFire() {
  SetLabel(countFire, Stock(keys::kCountFire));
}
void ManagerItem::SetItemTulanh() {
  SetLabel(countTulanh, Stock(keys::kCountTulanh));
}
void ManagerItem::SetItemGun2() {
  SetLabel(countGun2, Stock(keys::kCountGun2));
  // FlyUFO's payment refreshes the counter through this method, so the rounds it adds can also
  // take the out-of-ammo notice down.
  StockCameBack(2, Stock(keys::kCountGun2));
}
void ManagerItem::SetItemGun3() {
  SetLabel(countGun3, Stock(keys::kCountGun3));
  StockCameBack(3, Stock(keys::kCountGun3));
}

// Rounds for the chosen gun end its out-of-ammo notice; rounds for the other gun leave it standing.
void ManagerItem::StockCameBack(int gun, int stock) {
  Shot* weapons = Shot::instance;
  if (weapons && stock >= 1 && weapons->indexgun == gun) weapons->HideAmmoOffer();
}

void ManagerItem::SetItemGun(int gun) {
  if (gun == 2) SetItemGun2();
  if (gun == 3) SetItemGun3();
}

float ManagerItem::DameOfGun(int gun) const {
  switch (gun) {
    case 1:
      return dameShotgun;
    case 2:
      return dameUzi;
    case 3:
      return dameM16;
    default:
      return 0.0f;
  }
}

void ManagerItem::CoinFlyEmnemy(glm::vec3 position) {
  // The roll is 0 to 99: 0 to 7 asks for a coin (8 in 100) and 8 to 12 for a heart (5 in 100).
  const int r = GetEngine().Rng().Range(0, 100);
  indexCoinFlyEmnemy = r;
  lk::Object* drop = nullptr;
  if (r <= kCoinRoll) {
    drop = pool::FirstFree(coinFly);
  } else if (r <= kHeartRoll) {
    const ManagerHeath* heath = ManagerHeath::instance;
    // With the bar at 40% or more, or with no bar to read, a heart roll gives nothing; it does not
    // fall back to a coin.
    if (heath && heath->HouseHeath && heath->HouseHeath->FillAmount() < kHeartBelowFill)
      drop = pool::FirstFree(heathFly);
  }
  if (!drop) return;
  lk::Transform& transform = drop->GetTransform();
  // x and y come from the enemy while z stays the drop's own, so its depth in the scene does not
  // change.
  transform.SetPosition({position.x, position.y, transform.Position().z});
  drop->Show();
}

void ManagerItem::SetCountDownUFO() {
  for (const StockKind& kind : kUfoOrder)
    this->*kind.recorded = Stock(kind.key);
  isufocount = true;
}

// Adds the recorded stock to whatever has been collected since. With 7 bombs recorded and 2 now in
// stock, 9 is stored and the label climbs from 2 through 7 and 8 to 9. The recorded field then
// holds the new total, so a second call without a new SetCountDownUFO would add it once more.
void ManagerItem::SetCountUpUFO() {
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  for (const StockKind& kind : kUfoOrder) {
    const int current = settings->Read(kind.key);
    // Added in 64 bits and then saturated, so two large counts cannot wrap.
    this->*kind.recorded = lk::SaturatedInt(int64_t{this->*kind.recorded} + current);
    this->*kind.shown = current;
    settings->Write(kind.key, this->*kind.recorded);
  }
  // The given-back stock is made durable at once: a pause before the first count-up tick would otherwise
  // hold the save off, and the stock would be lost if the game were closed then.
  settings->Save();
  isufoUP = true;
}

void ManagerItem::BantayIntro() {
  if (lk::Settings* settings = GetEngine().GetSettings()) {
    settings->Write(keys::kBantay, 1);
    settings->Save();
  }
  if (Bantay) Bantay->Show();
}

void ManagerItem::BantayIntroDis() {
  if (lk::Settings* settings = GetEngine().GetSettings()) {
    settings->Write(keys::kBantay, 2);
    settings->Save();
  }
  if (Bantay) Bantay->Hide();
}

void ManagerItem::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  if (isufoUP) StepCountUp(dt);
  // FinishCountDown runs in the frame after the last tick, when isufocount is off and DownEndTime
  // is 0. It sets DownEndTime back to 5, which keeps this branch from emptying the stock again in
  // later frames.
  if (isufocount) {
    StepCountDown(dt);
  } else if (DownEndTime <= 0) {
    FinishCountDown();
  }
}

void ManagerItem::StepCountUp(float dt) {
  timecountUFO += dt;
  // The accumulated time must exceed the tick length, and the surplus is dropped: with frames of
  // 0.02 s and a tick of 0.04 s, every third frame ticks.
  if (!(timecountUFO > delaytimerUFO)) return;
  timecountUFO = 0.0f;
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  for (const StockKind& kind : kUfoOrder) {
    int& shown = this->*kind.shown;
    const int stock = settings->Read(kind.key);
    // Also keeps CountUpStep from adding its minimum of 1 to a label that has already reached its
    // stock.
    if (shown >= stock) continue;
    shown += CountUpStep(shown, stock);
    SetLabel(this->*kind.label, shown);
  }
  // The count-up only moves labels; a save is due only when something else left a write pending, so
  // the settings file is not rewritten on every tick for the rest of the level.
  settings->SaveIfPending();
}

void ManagerItem::StepCountDown(float dt) {
  timecountUFO += dt;
  if (!(timecountUFO > delaytimerUFO)) return;
  timecountUFO = 0.0f;
  // Of the five ticks four take a unit: DownEndTime falls from 5 to 4, 3, 2 and 1, and the tick
  // that reaches 0 just stops the count-down. A stock of 32 is thus at 28 when FinishCountDown
  // sets it to 0.
  --DownEndTime;
  if (DownEndTime <= 0) {
    isufocount = false;
    return;
  }
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  for (const StockKind& kind : kUfoOrder) {
    const int stock = settings->Read(kind.key);
    // An empty kind is skipped, so its stock does not go below zero and no save is spent on it.
    if (stock < 1) continue;
    settings->Write(kind.key, stock - 1);
    settings->Save();
    SetLabel(this->*kind.label, stock - 1);
  }
}

// The count-down's last tick has passed: whatever stock is left goes, and the next UFO starts a fresh
// count-down.
void ManagerItem::FinishCountDown() {
  // Reset ahead of the settings check so that it happens even without settings; otherwise Update
  // would come back here every frame.
  DownEndTime = kDownTicks;
  lk::Settings* settings = GetEngine().GetSettings();
  if (!settings) return;
  for (const StockKind& kind : kUfoOrder) {
    if (settings->Read(kind.key) < 1) continue;
    settings->Write(kind.key, 0);
    settings->Save();
    SetLabel(this->*kind.label, 0);
  }
}

}  // namespace lanekeep
