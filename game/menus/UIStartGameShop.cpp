// The shop half of the menu controller: unlocks, the six upgrade ladders with their pips, the shotgun's
// bigger clip, the stock packs with their limits, and the affordable and greyed looks. A price is the whole
// number its label shows; the shop writes the prices of the upgrade and clip ladders, the scene gives the
// others (and the first price of every ladder). The panel's fields, its floating price texts and its tabs
// are in UIStartGameShopPanel.cpp.
#include <array>

#include "game/level/StoredKeys.h"
#include "game/menus/MenuObjects.h"
#include "game/menus/UIStartGame.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

using U = UIStartGame;
using ObjectField = lk::Ref<lk::Object> U::*;
using LabelField = lk::Ref<lk::UiText> U::*;
using PipsField = std::vector<lk::Ref<lk::Object>> U::*;

using menu::HideObject;
using menu::ShowObject;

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

}  // namespace lanekeep
