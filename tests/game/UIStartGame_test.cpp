// The menu scene as it ships (assets/scenes/StartGame.json) on the real engine, headless: the first launch,
// the level map's locks, marker, first position and scroll ladders, opening levels, the shop's lines at
// their edges, and bad data (labels that show no number, a missing panel, an unknown panel choice).
#include "game/menus/UIStartGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/GameFixture.h"
#include "game/level/StoredKeys.h"
#include "game/misc/ContentChecker.h"
#include "platform/EngineSystems.h"
#include "platform/Object.h"
#include "platform/services/AppLifecycle.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

const std::filesystem::path kAssets = LANEKEEP_ASSETS_DIR;
const std::filesystem::path kFixtures = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-startgame";
const std::string kMap = "/Menu/MenuCanvas/MapPanel/Map/Content/TrasIGLevel";

class UIStartGameTest : public GameTest {
 protected:
  explicit UIStartGameTest(std::filesystem::path assets = kAssets) : GameTest(std::move(assets)) {}

  void SetUp() override { UIStartGame::indexChoosePanel = UIStartGame::kStartPanel; }

  // Seeds stored keys, loads the menu and lets it start.
  void StartMenu(const std::map<std::string, int>& seed = {}, const std::string& scene = "StartGame") {
    for (const auto& [key, value] : seed)
      settings.Write(key, value);
    Load(scene);
    Frames(1);
    menu = UIStartGame::Current();
    ASSERT_NE(menu, nullptr);
  }
  lk::Object* Button(int level) const {
    return Find(kMap + std::to_string((level - 1) / 6 + 1) + "/Level" + std::to_string(level));
  }
  bool Locked(int level) const { return Button(level)->Child(UIStartGame::kLockChild)->ActiveSelf(); }
  bool Marked(int level) const { return Button(level)->Child(UIStartGame::kMarkerChild)->ActiveSelf(); }
  lk::Object* NumberOf(int level) const { return Button(level)->Child(UIStartGame::kNumberChild); }
  bool Shown(const std::string& path) const {
    const lk::Object* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  float MapPosition() const { return menu->scrollMap->NormalizedPosition(); }
  std::string Active() const { return systems->Scenes().ActiveSceneName(); }
  int Warnings() const {
    int n = 0;
    for (const std::string& line : log.Captured())
      n += line.starts_with("warning: ");
    return n;
  }
  static int Price(const lk::Ref<lk::UiText>& label) { return std::stoi(label->Text()); }

  UIStartGame* menu = nullptr;
};

TEST_F(UIStartGameTest, FirstLaunchGivesThreeThousandCoinsOpensLevelOneWithTheMarkerAndTheMapAtItsStart) {
  StartMenu();
  EXPECT_EQ(settings.Read(keys::kCoinSum), 3000);
  // The menu creates every progress, shop and stock key; the availability keys wait for a level.
  for (const char* key :
       {keys::kIntro, keys::kOpenLevel, keys::kCountBigClip, keys::kUziUnlock, keys::kM16Unlock,
        keys::kBoomUnlock, keys::kFireUnlock, keys::kTulanhUnlock, keys::kCountGun2, keys::kCountGun3,
        keys::kCountFire, keys::kCountBoom, keys::kCountTulanh, keys::kUpgradeShotgun, keys::kUpgradeUzi,
        keys::kUpgradeM16, keys::kUpgradeBoom, keys::kUpgradeFire, keys::kUpgradeTulanh}) {
    EXPECT_TRUE(settings.Exists(key)) << key;
    EXPECT_EQ(settings.Read(key), 0) << key;
  }
  EXPECT_FALSE(settings.Exists(keys::kGun2));
  ASSERT_EQ(menu->SumButtonLevel.size(), 30u);
  EXPECT_FALSE(Locked(1));
  EXPECT_TRUE(Marked(1));
  for (int level = 2; level <= 30; ++level) {
    EXPECT_TRUE(Locked(level)) << level;
    EXPECT_FALSE(Marked(level)) << level;
    EXPECT_EQ(NumberOf(level)->GetComponent<lk::UiText>()->Text(), std::to_string(level));
  }
  EXPECT_TRUE(Shown("/Menu/MenuCanvas/StartPanel"));
  EXPECT_TRUE(Shown("/Menu/MenuCanvas/StartPanel/Intro"));  // "intro" is still 0
  EXPECT_FALSE(Shown("/Menu/MenuCanvas/MapPanel"));
  EXPECT_EQ(menu->CoinSumMenu->Text(), "3000");
  menu->MenuGame();
  EXPECT_TRUE(Shown("/Menu/MenuCanvas/MapPanel"));
  EXPECT_FALSE(Shown("/Menu/MenuCanvas/StartPanel"));
  EXPECT_FLOAT_EQ(MapPosition(), 0.0f);
  ExpectCleanLog();
}

TEST_F(UIStartGameTest, ALaterLaunchKeepsTheBalanceEvenAtZeroAndHidesTheIntroduction) {
  StartMenu({{keys::kCoinSum, 0}, {keys::kIntro, 1}});
  EXPECT_EQ(settings.Read(keys::kCoinSum), 0);
  EXPECT_FALSE(Shown("/Menu/MenuCanvas/StartPanel/Intro"));
}

TEST_F(UIStartGameTest, TheLastLevelsUnlockAndTheMarkerGoesOnceAllAreWon) {
  struct Case {
    int openlevel;
    int marked;  // 0: no marker
  };
  for (const Case c : {Case{29, 30}, Case{30, 0}}) {
    SCOPED_TRACE(c.openlevel);
    StartMenu({{keys::kOpenLevel, c.openlevel}});
    for (int level = 1; level <= 30; ++level) {
      EXPECT_FALSE(Locked(level)) << level;
      EXPECT_EQ(Marked(level), level == c.marked) << level;
    }
    systems->Scenes().LoadSceneNow("StartGame");
  }
}

TEST_F(UIStartGameTest, TheMapOpensWhereTheNextLevelShows) {
  const struct {
    int openlevel;
    float position;
  } cases[] = {{0, 0.0f},    {5, 0.165f},  {6, 0.145f},  {9, 0.244f},
               {10, 0.383f}, {24, 0.845f}, {25, 0.825f}, {30, 0.99f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(UIStartGame::MapPositionFor(c.openlevel), c.position) << c.openlevel;
  // On the scene: the map takes the position when it opens, and keeps a scrolled one when reopened.
  StartMenu({{keys::kOpenLevel, 10}});
  menu->MenuGame();
  EXPECT_FLOAT_EQ(MapPosition(), 0.383f);
  menu->scrollMap->SetNormalizedPosition(0.7f);
  menu->MenuGame();
  EXPECT_FLOAT_EQ(MapPosition(), 0.7f);
}

TEST_F(UIStartGameTest, ScrollButtonsRunAlongTheirLaddersAndStopOnTheStop) {
  enum Mode { kUp, kDown, kFastUp, kFastDown };
  const struct {
    Mode mode;
    float from;
    float to;
  } cases[] = {
      {kUp, 0.3f, 0.5f},     {kDown, 0.3f, 0.25f},    {kUp, 0.65f, 0.85f},      {kDown, 0.65f, 0.5f},
      {kDown, 0.09f, 0.0f},  {kDown, 0.85f, 0.65f},   {kUp, 0.0f, 0.09f},       {kUp, 0.85f, 1.0f},
      {kUp, 1.0f, 1.0f},     {kDown, 1.0f, 0.85f},    {kFastUp, 0.34f, 0.73f},  {kFastUp, 0.0f, 0.34f},
      {kFastUp, 1.0f, 1.0f}, {kFastDown, 0.0f, 0.0f}, {kFastDown, 0.5f, 0.34f}, {kFastDown, 1.0f, 0.73f},
      {kUp, 0.304f, 0.5f},   {kDown, 0.256f, 0.25f},
  };
  StartMenu();
  menu->MenuGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " from " << c.from);
    menu->scrollMap->SetNormalizedPosition(c.from);
    bool* running = nullptr;
    float* target = nullptr;
    switch (c.mode) {
      case kUp:
        menu->UpMenu(), running = &menu->isscroll, target = &menu->indexnext;
        break;
      case kDown:
        menu->DownMenu(), running = &menu->isscrolldown, target = &menu->indexdown;
        break;
      case kFastUp:
        menu->UpFasterMenu(), running = &menu->isscrollupfaster, target = &menu->indexnextupfaster;
        break;
      case kFastDown:
        menu->DownFasterMenu(), running = &menu->isscrolldownfaster, target = &menu->indexdownfaster;
        break;
    }
    EXPECT_FLOAT_EQ(*target, c.to);
    // A tick every second frame at 60 frames a second: a hundredth per two frames, plus slack.
    const int hundredths = static_cast<int>(std::lround(std::fabs(c.to - UIStartGame::Round2(c.from)) * 100));
    Frames(2 * hundredths + 3);
    EXPECT_FALSE(*running);
    EXPECT_FLOAT_EQ(UIStartGame::Round2(MapPosition()), c.to);
  }
}

TEST_F(UIStartGameTest, AStepScrollMovesAHundredthEverySecondFrame) {
  StartMenu();
  menu->MenuGame();
  menu->timer = 0.0f;
  menu->UpMenu();  // 0 -> 0.09
  Frames(10);
  EXPECT_FLOAT_EQ(UIStartGame::Round2(MapPosition()), 0.05f);
  EXPECT_TRUE(menu->isscroll);
}

TEST_F(UIStartGameTest, ALevelOpensOnlyWhenItIsTheNextOneOrWon) {
  ASSERT_TRUE(systems->Scenes().AddSceneFile(kFixtures / "level5.json"));
  for (const int openlevel : {3, 4}) {
    SCOPED_TRACE(openlevel);
    StartMenu({{keys::kOpenLevel, openlevel}});
    const int sounds = Played().CountPlays("level_start");
    menu->OpenLevel(NumberOf(5));
    Frames(1);
    EXPECT_EQ(Played().CountPlays("level_start"), sounds + 1);  // the sound plays either way
    const bool opens = openlevel == 4;
    EXPECT_EQ(Shown("/LoaderCanvas/Loader"), opens);
    Seconds(2.0);
    EXPECT_EQ(Active(), opens ? "level5" : "StartGame");
    if (opens) {
      EXPECT_NE(menu, UIStartGame::Current());  // the menu is gone
    }
    systems->Scenes().LoadSceneNow("StartGame");
    Frames(1);
  }
  ExpectCleanLog();
}

// The game's assets without level 30's scene: the map still shows the level, its scene is not there.
class UIStartGameUnbuiltLevelTest : public UIStartGameTest {
 protected:
  UIStartGameUnbuiltLevelTest() : UIStartGameTest(AssetsWithoutScene(kAssets, "level30")) {}
  ~UIStartGameUnbuiltLevelTest() override { RemoveAssetsWithoutScene(); }
};

TEST_F(UIStartGameUnbuiltLevelTest, ALevelWhoseSceneDoesNotExistPlaysItsSoundAndSaysSoOnce) {
  StartMenu({{keys::kOpenLevel, 29}});
  const auto before = settings.Entries();
  menu->OpenLevel(NumberOf(30));
  Frames(90);
  EXPECT_EQ(Active(), "StartGame");
  EXPECT_FALSE(Shown("/LoaderCanvas/Loader"));
  EXPECT_EQ(Played().CountPlays("level_start"), 1);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(settings.Entries(), before);
}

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

// --- Bad data ---

TEST_F(UIStartGameTest, ALabelThatShowsNoNumberIsReportedOnceAndChangesNothing) {
  StartMenu({{keys::kOpenLevel, 3}});
  const auto before = settings.Entries();
  menu->uziAmmoCoin->SetText("cheap");
  menu->BuyAmmoUzi();
  menu->BuyAmmoUzi();
  EXPECT_EQ(Warnings(), 1);
  NumberOf(2)->GetComponent<lk::UiText>()->SetText("two");
  menu->OpenLevel(NumberOf(2));
  Frames(90);
  EXPECT_EQ(Warnings(), 2);
  EXPECT_EQ(Active(), "StartGame");
  EXPECT_EQ(settings.Entries(), before);
}

TEST_F(UIStartGameTest, AMissingPanelIsReportedAndSwitchingToItDoesNothing) {
  ASSERT_TRUE(systems->Scenes().AddSceneFile(kFixtures / "bare_menu.json"));
  StartMenu({}, "bare_menu");
  // The map, the shop and the loading overlay are missing: one line each (and one for each shop line
  // without its price label).
  int panels = 0;
  for (const std::string& line : log.Captured())
    panels += line.find("no panel is set") != std::string::npos;
  EXPECT_EQ(panels, 3);
  const int warnings = Warnings();
  const auto before = settings.Entries();
  menu->MenuGame();
  menu->ShopGame();
  menu->UpMenu();
  Frames(5);
  EXPECT_FALSE(Shown("/Start"));
  menu->StartGame();
  menu->SetCoinSum();
  EXPECT_TRUE(Shown("/Start"));
  EXPECT_EQ(settings.Entries(), before);
  EXPECT_EQ(Warnings(), warnings);  // each problem is told once
}

TEST_F(UIStartGameTest, AnUnknownPanelChoiceIsReportedAndLeavesThePanelsAsMade) {
  UIStartGame::indexChoosePanel = 7;
  StartMenu();
  EXPECT_EQ(Warnings(), 1);
  EXPECT_FALSE(Shown("/Menu/MenuCanvas/StartPanel/Play") && Shown("/Menu/MenuCanvas/MapPanel"));
  EXPECT_TRUE(Shown("/Menu/MenuCanvas/StartPanel"));  // as the scene makes it
  EXPECT_FALSE(Shown("/Menu/MenuCanvas/ShopPanel"));
  UIStartGame::indexChoosePanel = UIStartGame::kShopPanel;
  systems->Scenes().LoadSceneNow("StartGame");
  Frames(1);
  EXPECT_TRUE(Shown("/Menu/MenuCanvas/ShopPanel"));
  EXPECT_FALSE(Shown("/Menu/MenuCanvas/StartPanel"));
}

TEST_F(UIStartGameTest, TheContentCheckerPassesTheShippedMenuAndNamesWhatABareOneLacks) {
  ContentChecker checker;
  EXPECT_EQ(checker.CheckScene(engine, "StartGame"), std::vector<std::string>{});
  ASSERT_TRUE(systems->Scenes().AddSceneFile(kFixtures / "bare_menu.json"));
  const std::vector<std::string> lines = checker.CheckScene(engine, "bare_menu");
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("bare_menu: /Menu: UIStartGame.MenuGameObj: not set")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("0 level buttons, need 30")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("UIStartGame.UziUnlocText: not set")) << ::testing::PrintToString(lines);
}

// Escape or Back in the menu closes what is open, one step at a time, and never leaves the start panel.
TEST_F(UIStartGameTest, BackClosesTheOpenPanelAndStopsAtTheStartPanel) {
  StartMenu();
  const auto back = [&] {
    systems->Lifecycle().Notify(lk::AppEvent::Back);
    Frames(2);
  };
  const auto onStart = [&] {
    return menu->StartGameObj->ActiveSelf() && !menu->MenuGameObj->ActiveSelf() &&
           !menu->ShopGameObj->ActiveSelf();
  };
  // Each panel opened by its button's own method, by name as the button calls it.
  for (const char* open : {"MenuGame", "ShopGame"}) {
    menu->GetObject().SendMessage(open);
    Frames(2);
    ASSERT_FALSE(onStart());
    back();
    EXPECT_TRUE(onStart());
  }
  // The settings panel closes first, over whatever panel it opened on.
  menu->MenuGame();
  menu->SettingGame();
  Frames(2);
  ASSERT_TRUE(menu->SettingGameObj && menu->SettingGameObj->ActiveSelf());
  back();
  EXPECT_FALSE(menu->SettingGameObj->ActiveSelf());
  EXPECT_TRUE(menu->MenuGameObj->ActiveSelf());
  back();
  EXPECT_TRUE(onStart());
  back();
  EXPECT_TRUE(onStart());
  EXPECT_EQ(Active(), "StartGame");
}

}  // namespace
}  // namespace lanekeep::test
