// The shop half of the menu controller: unlocks, the six upgrade ladders with their pips, the shotgun's
// bigger clip, the stock packs with their limits, the affordable and greyed looks, the floating price
// texts and the two tabs. A price is the whole number its label shows; the shop writes the prices of the
// upgrade and clip ladders, the scene gives the others (and the first price of every ladder).
#include <array>

#include "game/level/StoredKeys.h"
#include "game/menus/UIStartGame.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

using U = UIStartGame;
using ObjectField = lk::Ref<lk::Object> U::*;
using LabelField = lk::Ref<lk::UiText> U::*;
using PipsField = std::vector<lk::Ref<lk::Object>> U::*;

void ShowObject(lk::Object* object) {
  if (object && !object->ActiveSelf()) object->Show();
}

void HideObject(lk::Object* object) {
  if (object && object->ActiveSelf()) object->Hide();
}

void SetLabel(const lk::Ref<lk::UiText>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

// An upgrade ladder: the price label shows the price of the next level, "MAX" at the top. The clip line is
// a ladder too, with a second label for the clip size reached.
struct UIStartGame::UpgradeLine {
  const char* key;
  int top;
  // The price label's text after level L (1 .. top) is prices[L - 1].
  std::array<const char*, 6> prices;
  LabelField price;
  const char* priceField;
  ObjectField xanh;
  ObjectField xam;
  PipsField pips;  // null for the clip line
};

// A stock pack: refused while the stock is above `refusedAbove` (so that a pack never takes the stock past
// the shop's limit); stocks raised higher in levels are shown as they are.
struct UIStartGame::StockLine {
  const char* key;
  int step;
  int refusedAbove;
  LabelField stock;
  LabelField price;
  const char* priceField;
  ObjectField xanh;
  ObjectField xam;
};

struct UIStartGame::UnlockLine {
  const char* key;
  LabelField price;
  const char* priceField;
  ObjectField panel;
  // The gun unlocks refresh the shop at once; the item unlocks leave that to the next balance change.
  bool refresh;
};

namespace {

const U::UpgradeLine kClip = {
    keys::kCountBigClip, U::kClipTop,   {"800", "1000", "1000", "2000", "3000", U::kMaxLabel},
    &U::BigClipCoin,     "BigClipCoin", &U::XanhShotGunClip,
    &U::XamShotGunClip,  nullptr};
// The clip size reached at clip level L (1 .. 6): the clip holds 6 + L shells.
constexpr std::array<const char*, 6> kClipSizes = {"7", "8", "9", "10", "11", "12"};

const U::UpgradeLine kShotgun = {
    keys::kUpgradeShotgun, U::kGunUpgradeTop, {"1200", "3000", "6000", "10000", U::kMaxLabel, ""},
    &U::ShotUpgradeCoin,   "ShotUpgradeCoin", &U::XanhShotGunUpgrade,
    &U::XamShotGunUpgrade, &U::IgShotgun};
const U::UpgradeLine kUzi = {
    keys::kUpgradeUzi, U::kGunUpgradeTop, {"5000", "10000", "15000", "18000", U::kMaxLabel, ""},
    &U::uziUpgrade,    "uziUpgrade",      &U::XanhUziUpgrade,
    &U::XamUziUpgrade, &U::IgUzi};
const U::UpgradeLine kM16 = {
    keys::kUpgradeM16, U::kGunUpgradeTop, {"5500", "11000", "15500", "18500", U::kMaxLabel, ""},
    &U::m16Upgrade,    "m16Upgrade",      &U::XanhM16Upgrade,
    &U::XamM16Upgrade, &U::IgM16};
const U::UpgradeLine kBoom = {
    keys::kUpgradeBoom, U::kItemUpgradeTop, {"1500", "4500", "5500", U::kMaxLabel, "", ""},
    &U::boomUpgrade,    "boomUpgrade",      &U::XanhBoomUpgrade,
    &U::XamBoomUpgrade, &U::IgBoom};
const U::UpgradeLine kFire = {
    keys::kUpgradeFire, U::kItemUpgradeTop, {"2000", "5000", "6000", U::kMaxLabel, "", ""},
    &U::fireUpgrade,    "fireUpgrade",      &U::XanhFireUpgrade,
    &U::XamFireUpgrade, &U::IgFire};
const U::UpgradeLine kTulanh = {
    keys::kUpgradeTulanh, U::kItemUpgradeTop, {"3000", "5500", "6500", U::kMaxLabel, "", ""},
    &U::tulanhUpgrade,    "tulanhUpgrade",    &U::XanhTulanhUpgrade,
    &U::XamTulanhUpgrade, &U::IgTulanh};

const U::StockLine kUziAmmo = {keys::kCountGun2, U::kUziPack,     U::kUziStockLimit - U::kUziPack,
                               &U::uziAmmoText,  &U::uziAmmoCoin, "uziAmmoCoin",
                               &U::XanhUziAmmom, &U::XamUziAmmo};
const U::StockLine kM16Ammo = {keys::kCountGun3, U::kM16Pack,     U::kM16StockLimit - U::kM16Pack,
                               &U::m16AmmoText,  &U::m16AmmoCoin, "m16AmmoCoin",
                               &U::XanhM16Ammom, &U::XamM16Ammo};
const U::StockLine kBoomAmmo = {keys::kCountBoom,       1,
                                U::kItemStockLimit - 1, &U::boomAmmoText,
                                &U::boomAmmoCoin,       "boomAmmoCoin",
                                &U::XanhBoomAmmom,      &U::XamBoomAmmo};
const U::StockLine kFireAmmo = {keys::kCountFire,       1,
                                U::kItemStockLimit - 1, &U::fireAmmoText,
                                &U::fireAmmoCoin,       "fireAmmoCoin",
                                &U::XanhFireAmmom,      &U::XamFireAmmo};
const U::StockLine kTulanhAmmo = {keys::kCountTulanh,     1,
                                  U::kItemStockLimit - 1, &U::tulanhAmmoText,
                                  &U::tulanhAmmoCoin,     "tulanhAmmoCoin",
                                  &U::XanhTulanhAmmom,    &U::XamTulanhAmmo};

const U::UnlockLine kUziUnlock = {keys::kUziUnlock, &U::UziUnlocText, "UziUnlocText", &U::UziUnlocknow, true};
const U::UnlockLine kM16Unlock = {keys::kM16Unlock, &U::M16UnlocText, "M16UnlocText", &U::M16Unlocknow, true};
const U::UnlockLine kBoomUnlock = {keys::kBoomUnlock, &U::BoomUnlocText, "BoomUnlocText", &U::BoomUnlocknow,
                                   false};
const U::UnlockLine kFireUnlock = {keys::kFireUnlock, &U::FireUnlocText, "FireUnlocText", &U::FireUnlocknow,
                                   false};
const U::UnlockLine kTulanhUnlock = {keys::kTulanhUnlock, &U::TulanhUnlocText, "TulanhUnlocText",
                                     &U::TulanhUnlocknow, false};

}  // namespace

void UIStartGame::DescribeShop(lk::TypeBuilder<UIStartGame>& type) {
  type.Field("TrasIGShotgun", &U::TrasIGShotgun)
      .Field("IgShotgun", &U::IgShotgun)
      .Field("TrasIgUzi", &U::TrasIgUzi)
      .Field("IgUzi", &U::IgUzi)
      .Field("TrasIgM16", &U::TrasIgM16)
      .Field("IgM16", &U::IgM16)
      .Field("TrasIgBoom", &U::TrasIgBoom)
      .Field("IgBoom", &U::IgBoom)
      .Field("TrasIgFire", &U::TrasIgFire)
      .Field("IgFire", &U::IgFire)
      .Field("TrasIgTulanh", &U::TrasIgTulanh)
      .Field("IgTulanh", &U::IgTulanh)
      .Field("FlyTextButton", &U::FlyTextButton)
      .Field("SumFlyText", &U::SumFlyText)
      .Field("WeaponsObj", &U::WeaponsObj)
      .Field("ExplosionObj", &U::ExplosionObj)
      .Field("XanhWeapons", &U::XanhWeapons)
      .Field("XamWeapons", &U::XamWeapons)
      .Field("XanhExplosion", &U::XanhExplosion)
      .Field("XamExplosion", &U::XamExplosion)
      .Field("BigClipText", &U::BigClipText)
      .Field("BigClipCoin", &U::BigClipCoin)
      .Field("ShotUpgradeCoin", &U::ShotUpgradeCoin)
      .Field("XanhShotGunClip", &U::XanhShotGunClip)
      .Field("XamShotGunClip", &U::XamShotGunClip)
      .Field("XanhShotGunUpgrade", &U::XanhShotGunUpgrade)
      .Field("XamShotGunUpgrade", &U::XamShotGunUpgrade)
      .Field("uziAmmoText", &U::uziAmmoText)
      .Field("uziAmmoCoin", &U::uziAmmoCoin)
      .Field("uziUpgrade", &U::uziUpgrade)
      .Field("XanhUziAmmom", &U::XanhUziAmmom)
      .Field("XamUziAmmo", &U::XamUziAmmo)
      .Field("XanhUziUpgrade", &U::XanhUziUpgrade)
      .Field("XamUziUpgrade", &U::XamUziUpgrade)
      .Field("m16AmmoText", &U::m16AmmoText)
      .Field("m16AmmoCoin", &U::m16AmmoCoin)
      .Field("m16Upgrade", &U::m16Upgrade)
      .Field("XanhM16Ammom", &U::XanhM16Ammom)
      .Field("XamM16Ammo", &U::XamM16Ammo)
      .Field("XanhM16Upgrade", &U::XanhM16Upgrade)
      .Field("XamM16Upgrade", &U::XamM16Upgrade)
      .Field("boomAmmoText", &U::boomAmmoText)
      .Field("boomAmmoCoin", &U::boomAmmoCoin)
      .Field("boomUpgrade", &U::boomUpgrade)
      .Field("XanhBoomAmmom", &U::XanhBoomAmmom)
      .Field("XamBoomAmmo", &U::XamBoomAmmo)
      .Field("XanhBoomUpgrade", &U::XanhBoomUpgrade)
      .Field("XamBoomUpgrade", &U::XamBoomUpgrade)
      .Field("fireAmmoText", &U::fireAmmoText)
      .Field("fireAmmoCoin", &U::fireAmmoCoin)
      .Field("fireUpgrade", &U::fireUpgrade)
      .Field("XanhFireAmmom", &U::XanhFireAmmom)
      .Field("XamFireAmmo", &U::XamFireAmmo)
      .Field("XanhFireUpgrade", &U::XanhFireUpgrade)
      .Field("XamFireUpgrade", &U::XamFireUpgrade)
      .Field("tulanhAmmoText", &U::tulanhAmmoText)
      .Field("tulanhAmmoCoin", &U::tulanhAmmoCoin)
      .Field("tulanhUpgrade", &U::tulanhUpgrade)
      .Field("XanhTulanhAmmom", &U::XanhTulanhAmmom)
      .Field("XamTulanhAmmo", &U::XamTulanhAmmo)
      .Field("XanhTulanhUpgrade", &U::XanhTulanhUpgrade)
      .Field("XamTulanhUpgrade", &U::XamTulanhUpgrade)
      .Field("UziUnlocknow", &U::UziUnlocknow)
      .Field("UziUnlocText", &U::UziUnlocText)
      .Field("M16Unlocknow", &U::M16Unlocknow)
      .Field("M16UnlocText", &U::M16UnlocText)
      .Field("BoomUnlocknow", &U::BoomUnlocknow)
      .Field("BoomUnlocText", &U::BoomUnlocText)
      .Field("FireUnlocknow", &U::FireUnlocknow)
      .Field("FireUnlocText", &U::FireUnlocText)
      .Field("TulanhUnlocknow", &U::TulanhUnlocknow)
      .Field("TulanhUnlocText", &U::TulanhUnlocText)
      .Field("indexbuy", &U::indexbuy);
  type.Method("BigClip", &U::BigClip)
      .Method("UpgradeDame", &U::UpgradeDame)
      .Method("UziUpgrade", &U::UziUpgrade)
      .Method("M16Upgrade", &U::M16Upgrade)
      .Method("BoomUpgrade", &U::BoomUpgrade)
      .Method("FireUpgrade", &U::FireUpgrade)
      .Method("TulanhUpgrade", &U::TulanhUpgrade)
      .Method("BuyAmmoUzi", &U::BuyAmmoUzi)
      .Method("BuyAmmoM16", &U::BuyAmmoM16)
      .Method("BuyAmmoBoom", &U::BuyAmmoBoom)
      .Method("BuyAmmoFire", &U::BuyAmmoFire)
      .Method("BuyAmmoTulanh", &U::BuyAmmoTulanh)
      .Method("UziUnlock", &U::UziUnlock)
      .Method("M16Unlock", &U::M16Unlock)
      .Method("BoomUnlock", &U::BoomUnlock)
      .Method("FireUnlock", &U::FireUnlock)
      .Method("TulanhUnlock", &U::TulanhUnlock)
      .Method("StoreWeapons", &U::StoreWeapons)
      .Method("StoreExplosion", &U::StoreExplosion)
      .Method("SetCoinSum", &U::SetCoinSum)
      .Method("SetMaxBigClip", &U::SetMaxBigClip)
      .Method("ShotgunUpgrade", &U::ShotgunUpgrade)
      .Method("SetUziUpgrade", &U::SetUziUpgrade)
      .Method("SetM16Upgrade", &U::SetM16Upgrade)
      .Method("SetBoomUpgrade", &U::SetBoomUpgrade)
      .Method("SetFireUpgrade", &U::SetFireUpgrade)
      .Method("SetTulanhUpgrade", &U::SetTulanhUpgrade)
      .Method("SetUziAmmo", &U::SetUziAmmo)
      .Method("SetM16Ammo", &U::SetM16Ammo)
      .Method("SetBoomAmmo", &U::SetBoomAmmo)
      .Method("SetFireAmmo", &U::SetFireAmmo)
      .Method("SetTulanhAmmo", &U::SetTulanhAmmo);
}

// The floating price texts are every child of their pool; each pip list is children 1 .. end of its
// object (child 0 is the pips' backing, not a pip).
void UIStartGame::SetUpShop() {
  if (const lk::Object* pool = FlyTextButton.Get()) {
    for (std::size_t i = 0; i < pool->ChildCount(); ++i)
      SumFlyText.push_back(lk::MakeRef(pool->Child(i)));
  }
  const struct {
    const lk::Ref<lk::Object>& parent;
    std::vector<lk::Ref<lk::Object>>& pips;
  } lists[] = {{TrasIGShotgun, IgShotgun}, {TrasIgUzi, IgUzi},   {TrasIgM16, IgM16},
               {TrasIgBoom, IgBoom},       {TrasIgFire, IgFire}, {TrasIgTulanh, IgTulanh}};
  for (const auto& list : lists) {
    if (const lk::Object* parent = list.parent.Get()) {
      for (std::size_t i = 1; i < parent->ChildCount(); ++i)
        list.pips.push_back(lk::MakeRef(parent->Child(i)));
    }
  }
}

// --- Refresh ---

void UIStartGame::SetCoinSum() {
  const int coins = Coins();
  if (CoinSum) {
    CoinSum->SetText(std::to_string(coins));
    SetLabel(CoinSumMenu, std::to_string(coins));
  }
  shownBalance_ = coins;
  shopRefreshed_ = true;
  SetMaxBigClip();
  ShotgunUpgrade();
  SetUziAmmo();
  SetUziUpgrade();
  SetM16Ammo();
  SetM16Upgrade();
  SetBoomAmmo();
  SetBoomUpgrade();
  SetFireAmmo();
  SetFireUpgrade();
  SetTulanhAmmo();
  SetTulanhUpgrade();
}

void UIStartGame::SetXanhXam(int price, lk::Object* xanh, lk::Object* xam) {
  const int coins = Coins();
  if (coins > price) {
    ShowObject(xanh);
    HideObject(xam);
  } else if (coins < price) {
    HideObject(xanh);
    ShowObject(xam);
  }
}

void UIStartGame::GreyOut(lk::Object* xanh, lk::Object* xam) {
  if (xam && xam->ActiveSelf()) return;
  HideObject(xanh);
  ShowObject(xam);
}

void UIStartGame::RefreshUpgrade(const UpgradeLine& line) {
  const int reached = GetEngine().GetSettings()->Read(line.key);
  if (reached >= 1 && reached <= line.top) {
    SetLabel(this->*line.price, line.prices[static_cast<std::size_t>(reached - 1)]);
    if (line.pips) {
      const std::vector<lk::Ref<lk::Object>>& pips = this->*line.pips;
      for (std::size_t i = 0; i < pips.size() && i < static_cast<std::size_t>(reached); ++i)
        ShowObject(pips[i].Get());
    }
  }
  lk::Object* xanh = (this->*line.xanh).Get();
  lk::Object* xam = (this->*line.xam).Get();
  if (reached < line.top) {
    int price = 0;
    if (PriceOf(this->*line.price, line.priceField, price)) SetXanhXam(price, xanh, xam);
  } else {
    GreyOut(xanh, xam);
  }
}

void UIStartGame::SetMaxBigClip() {
  const int reached = GetEngine().GetSettings()->Read(kClip.key);
  if (reached >= 1 && reached <= kClip.top)
    SetLabel(BigClipText, kClipSizes[static_cast<std::size_t>(reached - 1)]);
  RefreshUpgrade(kClip);
}

void UIStartGame::ShotgunUpgrade() {
  RefreshUpgrade(kShotgun);
}

void UIStartGame::SetUziUpgrade() {
  RefreshUpgrade(kUzi);
}

void UIStartGame::SetM16Upgrade() {
  RefreshUpgrade(kM16);
}

void UIStartGame::SetBoomUpgrade() {
  RefreshUpgrade(kBoom);
}

void UIStartGame::SetFireUpgrade() {
  RefreshUpgrade(kFire);
}

void UIStartGame::SetTulanhUpgrade() {
  RefreshUpgrade(kTulanh);
}

// A stock line is never greyed for its limit: only the balance decides its look.
void UIStartGame::RefreshStock(const StockLine& line) {
  SetLabel(this->*line.stock, std::to_string(GetEngine().GetSettings()->Read(line.key)));
  int price = 0;
  if (PriceOf(this->*line.price, line.priceField, price))
    SetXanhXam(price, (this->*line.xanh).Get(), (this->*line.xam).Get());
}

void UIStartGame::SetUziAmmo() {
  RefreshStock(kUziAmmo);
}

void UIStartGame::SetM16Ammo() {
  RefreshStock(kM16Ammo);
}

void UIStartGame::SetBoomAmmo() {
  RefreshStock(kBoomAmmo);
}

void UIStartGame::SetFireAmmo() {
  RefreshStock(kFireAmmo);
}

void UIStartGame::SetTulanhAmmo() {
  RefreshStock(kTulanhAmmo);
}

// --- Purchases ---

// The top check comes first, so a "MAX" label is never read as a price.
void UIStartGame::BuyUpgrade(const UpgradeLine& line) {
  lk::Settings& settings = *GetEngine().GetSettings();
  const int reached = settings.Read(line.key);
  if (reached > line.top - 1) return;
  int price = 0;
  if (!PriceOf(this->*line.price, line.priceField, price) || Coins() < price) return;
  FlyText((this->*line.price).Get());
  settings.Write(keys::kCoinSum, Coins() - price);
  settings.Write(line.key, reached + 1);
  settings.Save();
  if (line.key == kClip.key) {
    SetMaxBigClip();
  } else {
    RefreshUpgrade(line);
  }
  SetCoinSum();
}

void UIStartGame::BuyStock(const StockLine& line) {
  lk::Settings& settings = *GetEngine().GetSettings();
  const int stock = settings.Read(line.key);
  if (stock > line.refusedAbove) return;
  int price = 0;
  if (!PriceOf(this->*line.price, line.priceField, price) || Coins() < price) return;
  FlyText((this->*line.price).Get());
  settings.Write(keys::kCoinSum, Coins() - price);
  settings.Write(line.key, stock + line.step);
  settings.Save();
  RefreshStock(line);
  SetCoinSum();
}

// An unlock shows no floating price. Its button sits on the unlock panel, which is hidden once the item
// is owned, so it cannot be bought twice.
void UIStartGame::BuyUnlock(const UnlockLine& line) {
  int price = 0;
  if (!PriceOf(this->*line.price, line.priceField, price) || Coins() < price) return;
  lk::Settings& settings = *GetEngine().GetSettings();
  settings.Write(keys::kCoinSum, Coins() - price);
  if (line.refresh) SetCoinSum();
  settings.Write(line.key, 1);
  settings.Save();
  HideObject((this->*line.panel).Get());
}

void UIStartGame::BigClip() {
  BuyUpgrade(kClip);
}

void UIStartGame::UpgradeDame() {
  BuyUpgrade(kShotgun);
}

void UIStartGame::UziUpgrade() {
  BuyUpgrade(kUzi);
}

void UIStartGame::M16Upgrade() {
  BuyUpgrade(kM16);
}

void UIStartGame::BoomUpgrade() {
  BuyUpgrade(kBoom);
}

void UIStartGame::FireUpgrade() {
  BuyUpgrade(kFire);
}

void UIStartGame::TulanhUpgrade() {
  BuyUpgrade(kTulanh);
}

void UIStartGame::BuyAmmoUzi() {
  BuyStock(kUziAmmo);
}

void UIStartGame::BuyAmmoM16() {
  BuyStock(kM16Ammo);
}

void UIStartGame::BuyAmmoBoom() {
  BuyStock(kBoomAmmo);
}

void UIStartGame::BuyAmmoFire() {
  BuyStock(kFireAmmo);
}

void UIStartGame::BuyAmmoTulanh() {
  BuyStock(kTulanhAmmo);
}

void UIStartGame::UziUnlock() {
  BuyUnlock(kUziUnlock);
}

void UIStartGame::M16Unlock() {
  BuyUnlock(kM16Unlock);
}

void UIStartGame::BoomUnlock() {
  BuyUnlock(kBoomUnlock);
}

void UIStartGame::FireUnlock() {
  BuyUnlock(kFireUnlock);
}

void UIStartGame::TulanhUnlock() {
  BuyUnlock(kTulanhUnlock);
}

// A price label that shows no whole number (a designer's typo) refuses the purchase and keeps the line's
// look; the label is reported once. Negative prices would pay the player for buying and are refused too.
bool UIStartGame::PriceOf(const lk::Ref<lk::UiText>& label, const char* field, int& price) {
  const lk::UiText* text = label.Get();
  if (text && ParseWhole(text->Text(), price) && price >= 0) return true;
  if (!reportedPrices_.insert(field).second) return false;
  if (!text) {
    Warn(std::string(field) + ": no price label is set; that line sells nothing");
  } else {
    Warn(std::string(field) + " (" + text->GetObject().Path() + ") shows \"" + text->Text() +
         "\", not a price; that line sells nothing");
  }
  return false;
}

// --- Floating price texts ---

// The pool is used in turn: a text still rising is taken again when its turn comes round. It shows at the
// world point under the pointer, at its own depth.
void UIStartGame::FlyText(lk::UiText* label) {
  if (SumFlyText.empty() || !label) return;
  if (indexbuy < 0 || static_cast<std::size_t>(indexbuy) >= SumFlyText.size()) indexbuy = 0;
  lk::Object* fly = SumFlyText[static_cast<std::size_t>(indexbuy)].Get();
  if (fly) {
    if (auto* text = fly->GetComponent<lk::UiText>()) text->SetText("-" + label->Text());
    if (const lk::Input* input = GetEngine().GetService<lk::Input>())
      PlaceAtScreenPoint(*fly, input->PointerPosition());
    fly->Show();
  }
  indexbuy += 1;
  if (static_cast<std::size_t>(indexbuy) >= SumFlyText.size()) indexbuy = 0;
}

// The text's centre goes to the canvas point under the screen point: on a world canvas that is the world
// point the main camera shows there, at the canvas's own depth.
void UIStartGame::PlaceAtScreenPoint(lk::Object& text, glm::vec2 screen) {
  const lk::Canvas* canvas = lk::UiLayout::CanvasOf(text);
  if (!canvas || !text.Parent()) return;
  const glm::vec2 wanted = canvas->ScreenToCanvas(screen);
  lk::UiLayout layout;
  const glm::vec2 now = layout.Of(text).rect.Center();
  const glm::vec2 parentScale = layout.Of(*text.Parent()).scale;
  if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
  lk::Transform& transform = text.GetTransform();
  glm::vec3 local = transform.LocalPosition();
  local.x += (wanted.x - now.x) / parentScale.x;
  local.y += (wanted.y - now.y) / parentScale.y;
  transform.SetLocalPosition(local);
}

// --- Tabs ---

void UIStartGame::StoreWeapons() {
  if (WeaponsObj && WeaponsObj->ActiveSelf()) return;
  ShowObject(WeaponsObj.Get());
  HideObject(ExplosionObj.Get());
  SetCoinSum();
  ShowObject(XanhWeapons.Get());
  HideObject(XamWeapons.Get());
  HideObject(XanhExplosion.Get());
  ShowObject(XamExplosion.Get());
}

void UIStartGame::StoreExplosion() {
  if (ExplosionObj && ExplosionObj->ActiveSelf()) return;
  HideObject(WeaponsObj.Get());
  ShowObject(ExplosionObj.Get());
  SetCoinSum();
  HideObject(XanhWeapons.Get());
  ShowObject(XamWeapons.Get());
  ShowObject(XanhExplosion.Get());
  HideObject(XamExplosion.Get());
}

}  // namespace lanekeep
