// The menu scene as it ships (assets/scenes/StartGame.json) on the real engine, headless: the first
// launch, the level map's locks, marker, first position and scroll ladders, opening levels, bad data
// (labels that show no number, a missing panel, an unknown panel choice) and the back key.
#include "game/menus/UIStartGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/UIStartGameFixture.h"
#include "game/level/StoredKeys.h"
#include "game/misc/ContentChecker.h"
#include "platform/EngineSystems.h"
#include "platform/Object.h"
#include "platform/services/AppLifecycle.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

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

// The level number a scene's name carries: the score and the menu read what follows the prefix's length,
// the career and the content checker only count scenes that are named "level" followed by it.
TEST(LevelSceneNameTest, TheNumberAfterThePrefixAndTheSceneOfANumber) {
  struct Case {
    const char* scene;
    int number;
    int numberOfLevel;
  };
  const Case cases[] = {
      {"level7", 7, 7},  {"level30", 30, 30}, {"level", 0, 0},     {"lev", 0, 0},
      {"level7b", 0, 0}, {"level+7", 0, 0},   {"StartGame", 0, 0}, {"stage12", 12, 0},
      {"Loading", 0, 0}, {"level 7", 0, 0},   {"level007", 7, 7},  {"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIStartGame::LevelNumberOf(c.scene), c.number) << c.scene;
    EXPECT_EQ(UIStartGame::LevelNumberOfLevel(c.scene), c.numberOfLevel) << c.scene;
  }
  EXPECT_EQ(UIStartGame::LevelScene(7), "level7");
  EXPECT_EQ(UIStartGame::LevelNumberOfLevel(UIStartGame::LevelScene(UIStartGame::kLevelCount)),
            UIStartGame::kLevelCount);
}

}  // namespace
}  // namespace lanekeep::test
