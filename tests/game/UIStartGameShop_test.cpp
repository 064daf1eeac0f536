// The menu's shop as it ships (assets/scenes/StartGame.json): every line at its edges, upgrades and their
// prices, pips and greying, stocks above the limits, unlocks, and the tabs.
#include "game/menus/UIStartGame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/UIStartGameFixture.h"
#include "game/level/StoredKeys.h"
#include "platform/EngineSystems.h"
#include "platform/Object.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// --- The shop ---

TEST_F(UIStartGameTest, ShopLinesAtTheirEdges) {
  struct Case {
    const char* what;
    const char* seedKey;
    int seedValue;
    const char* buy;  // the purchase button's method
    const char* key;
    int keyAfter;
    bool spends;
  };
  // The coins of each case are set from the price the scene shows, so the table holds for any prices.
  const Case cases[] = {
      {"Uzi pack at 448 reaches 480", keys::kCountGun2, 448, "BuyAmmoUzi", keys::kCountGun2, 480, true},
      {"Uzi pack at 449 is refused", keys::kCountGun2, 449, "BuyAmmoUzi", keys::kCountGun2, 449, false},
      {"M16 pack at 392 reaches 420", keys::kCountGun3, 392, "BuyAmmoM16", keys::kCountGun3, 420, true},
      {"M16 pack at 393 is refused", keys::kCountGun3, 393, "BuyAmmoM16", keys::kCountGun3, 393, false},
      {"bombs at 19 reach 20", keys::kCountBoom, 19, "BuyAmmoBoom", keys::kCountBoom, 20, true},
      {"bombs at 20 are refused", keys::kCountBoom, 20, "BuyAmmoBoom", keys::kCountBoom, 20, false},
      {"freezers above the limit are refused", keys::kCountTulanh, 35, "BuyAmmoTulanh", keys::kCountTulanh,
       35, false},
      {"clip at 5 reaches the top", keys::kCountBigClip, 5, "BigClip", keys::kCountBigClip, 6, true},
      {"clip at the top is refused", keys::kCountBigClip, 6, "BigClip", keys::kCountBigClip, 6, false},
      {"freezer upgrade at 3 reaches the top", keys::kUpgradeTulanh, 3, "TulanhUpgrade", keys::kUpgradeTulanh,
       4, true},
      {"M16 upgrade at the top is refused", keys::kUpgradeM16, 5, "M16Upgrade", keys::kUpgradeM16, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMenu({{c.seedKey, c.seedValue}});
    // The price the line's label shows now; a line at its top shows "MAX" and costs nothing it can take.
    const std::map<std::string, lk::Ref<lk::UiText>> priceOf = {
        {keys::kCountGun2, menu->uziAmmoCoin},    {keys::kCountGun3, menu->m16AmmoCoin},
        {keys::kCountBoom, menu->boomAmmoCoin},   {keys::kCountTulanh, menu->tulanhAmmoCoin},
        {keys::kCountBigClip, menu->BigClipCoin}, {keys::kUpgradeTulanh, menu->tulanhUpgrade},
        {keys::kUpgradeM16, menu->m16Upgrade}};
    const lk::Ref<lk::UiText>& label = priceOf.at(c.key);
    const int price = c.spends ? Price(label) : 0;
    // Exactly the price: a balance equal to it buys.
    settings.Write(keys::kCoinSum, c.spends ? price : 1000000);
    const int coins = settings.Read(keys::kCoinSum);
    // Called by name, as the scene's button binding calls it.
    engine.Types().Find<UIStartGame>()->FindMethod(c.buy)->call(*menu, {});
    EXPECT_EQ(settings.Read(c.key), c.keyAfter);
    EXPECT_EQ(settings.Read(keys::kCoinSum), coins - price);
    systems->Scenes().LoadSceneNow("StartGame");
  }
  ExpectCleanLog();
}

TEST_F(UIStartGameTest, AnUpgradeSpendingTheWholeBalanceShowsTheNextPriceThePipsAndAFloatingPrice) {
  StartMenu({{keys::kUpgradeShotgun, 1}, {keys::kCoinSum, 1200}});
  ASSERT_EQ(menu->ShotUpgradeCoin->Text(), "1200");  // the price after level 1
  menu->UpgradeDame();
  EXPECT_EQ(settings.Read(keys::kCoinSum), 0);
  EXPECT_EQ(settings.Read(keys::kUpgradeShotgun), 2);
  EXPECT_EQ(menu->ShotUpgradeCoin->Text(), "3000");
  ASSERT_GE(menu->IgShotgun.size(), 5u);
  EXPECT_TRUE(menu->IgShotgun[0]->ActiveSelf());
  EXPECT_TRUE(menu->IgShotgun[1]->ActiveSelf());
  EXPECT_FALSE(menu->IgShotgun[2]->ActiveSelf());
  ASSERT_FALSE(menu->SumFlyText.empty());
  EXPECT_TRUE(menu->SumFlyText[0]->ActiveSelf());
  EXPECT_EQ(menu->SumFlyText[0]->GetComponent<lk::UiText>()->Text(), "-1200");
  EXPECT_EQ(menu->indexbuy, 1);
  // With no coins left every priced line greys.
  EXPECT_TRUE(menu->XamShotGunUpgrade->ActiveSelf());
  EXPECT_FALSE(menu->XanhShotGunUpgrade->ActiveSelf());
  EXPECT_EQ(menu->CoinSum->Text(), "0");
}

TEST_F(UIStartGameTest, TheClipAtItsTopReadsMaxAndTwelveAndGreys) {
  StartMenu({{keys::kCountBigClip, 5}, {keys::kCoinSum, 50000}});
  EXPECT_EQ(menu->BigClipCoin->Text(), "3000");
  menu->BigClip();
  EXPECT_EQ(settings.Read(keys::kCoinSum), 47000);
  EXPECT_EQ(menu->BigClipCoin->Text(), "MAX");
  EXPECT_EQ(menu->BigClipText->Text(), "12");
  EXPECT_TRUE(menu->XamShotGunClip->ActiveSelf());
  EXPECT_FALSE(menu->XanhShotGunClip->ActiveSelf());
  menu->BigClip();
  EXPECT_EQ(settings.Read(keys::kCoinSum), 47000);
}

TEST_F(UIStartGameTest, EveryLineAtItsTopShowsMaxGreyedWhateverTheBalance) {
  StartMenu({{keys::kUpgradeShotgun, 5},
             {keys::kUpgradeUzi, 5},
             {keys::kUpgradeM16, 5},
             {keys::kUpgradeBoom, 4},
             {keys::kUpgradeFire, 4},
             {keys::kUpgradeTulanh, 4},
             {keys::kCountBigClip, 6},
             {keys::kCoinSum, 900000}});
  menu->StoreExplosion();  // the explosives page's looks are chosen too
  const struct {
    lk::Ref<lk::UiText> label;
    lk::Ref<lk::Object> xanh, xam;
  } lines[] = {{menu->ShotUpgradeCoin, menu->XanhShotGunUpgrade, menu->XamShotGunUpgrade},
               {menu->uziUpgrade, menu->XanhUziUpgrade, menu->XamUziUpgrade},
               {menu->m16Upgrade, menu->XanhM16Upgrade, menu->XamM16Upgrade},
               {menu->boomUpgrade, menu->XanhBoomUpgrade, menu->XamBoomUpgrade},
               {menu->fireUpgrade, menu->XanhFireUpgrade, menu->XamFireUpgrade},
               {menu->tulanhUpgrade, menu->XanhTulanhUpgrade, menu->XamTulanhUpgrade},
               {menu->BigClipCoin, menu->XanhShotGunClip, menu->XamShotGunClip}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.label->GetObject().Path());
    EXPECT_EQ(line.label->Text(), "MAX");
    EXPECT_TRUE(line.xam->ActiveSelf());
    EXPECT_FALSE(line.xanh->ActiveSelf());
  }
  EXPECT_EQ(menu->IgUzi.size(), 5u);
  for (const auto& pip : menu->IgUzi)
    EXPECT_TRUE(pip->ActiveSelf());
}

TEST_F(UIStartGameTest, ABalanceEqualToAPriceLeavesTheLookAsItWasAndStillBuys) {
  StartMenu({{keys::kCoinSum, 0}});
  // Too few coins: greyed.
  EXPECT_TRUE(menu->XamUziAmmo->ActiveSelf());
  const int price = Price(menu->uziAmmoCoin);
  settings.Write(keys::kCoinSum, price);
  menu->SetCoinSum();
  EXPECT_TRUE(menu->XamUziAmmo->ActiveSelf());  // equal: kept
  EXPECT_FALSE(menu->XanhUziAmmom->ActiveSelf());
  menu->BuyAmmoUzi();
  EXPECT_EQ(settings.Read(keys::kCountGun2), 32);
  EXPECT_EQ(settings.Read(keys::kCoinSum), 0);
}

TEST_F(UIStartGameTest, StocksAboveTheShopsLimitsShowAsTheyAre) {
  StartMenu({{keys::kCountGun2, 700}, {keys::kCountBoom, 33}});
  EXPECT_EQ(menu->uziAmmoText->Text(), "700");
  menu->StoreExplosion();
  EXPECT_EQ(menu->boomAmmoText->Text(), "33");
  EXPECT_TRUE(menu->XanhBoomAmmom->ActiveSelf());  // only the balance decides a stock line's look
}

TEST_F(UIStartGameTest, UnlocksSpendThePriceMarkThePurchaseAndHideThePanel) {
  StartMenu();
  const int uzi = Price(menu->UziUnlocText);
  menu->UziUnlock();
  EXPECT_EQ(settings.Read(keys::kUziUnlock), 1);
  EXPECT_EQ(settings.Read(keys::kCoinSum), 3000 - uzi);
  EXPECT_FALSE(menu->UziUnlocknow->ActiveSelf());
  // Too few coins for the M16 now: nothing changes.
  settings.Write(keys::kCoinSum, Price(menu->M16UnlocText) - 1);
  menu->M16Unlock();
  EXPECT_EQ(settings.Read(keys::kM16Unlock), 0);
  EXPECT_TRUE(menu->M16Unlocknow->ActiveSelf());
  // A weapon won from a gift counts as owned: its panel is hidden at the next start.
  settings.Write(keys::kGun3, 1);
  systems->Scenes().LoadSceneNow("StartGame");
  Frames(1);
  menu = UIStartGame::Current();
  EXPECT_FALSE(menu->M16Unlocknow->ActiveSelf());
  EXPECT_FALSE(menu->UziUnlocknow->ActiveSelf());
  EXPECT_EQ(settings.Read(keys::kM16Unlock), 0);
}

TEST_F(UIStartGameTest, TheTabsSwapPagesAndLooks) {
  StartMenu();
  EXPECT_TRUE(menu->WeaponsObj->ActiveSelf());
  EXPECT_FALSE(menu->ExplosionObj->ActiveSelf());
  EXPECT_TRUE(menu->XanhWeapons->ActiveSelf());
  EXPECT_TRUE(menu->XamExplosion->ActiveSelf());
  menu->StoreExplosion();
  EXPECT_FALSE(menu->WeaponsObj->ActiveSelf());
  EXPECT_TRUE(menu->ExplosionObj->ActiveSelf());
  EXPECT_FALSE(menu->XanhWeapons->ActiveSelf());
  EXPECT_TRUE(menu->XamWeapons->ActiveSelf());
  EXPECT_TRUE(menu->XanhExplosion->ActiveSelf());
  EXPECT_FALSE(menu->XamExplosion->ActiveSelf());
}

}  // namespace
}  // namespace lanekeep::test
