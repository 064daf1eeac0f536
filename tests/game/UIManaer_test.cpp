// The in-level buttons and overlays on small fixture levels (tests/fixtures/game-menus): leaving the level
// through the loading overlay, the time scale on the way out, names that are not scenes, the fly text pool
// and the panel buttons.
#include "game/menus/UIManaer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/UIManaerFixture.h"
#include "game/level/ManagerScore.h"
#include "game/menus/UIStartGame.h"
#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

TEST_F(UIManaerTest, StartTakesThePoolTheLoaderAndTheAudioManager) {
  StartLevel("level7");
  ASSERT_EQ(ui->FlyText.size(), 2u);
  EXPECT_EQ(ui->FlyText[0].Get(), Find("/Canvas/FlyTexts/Fly1"));
  EXPECT_EQ(ui->FlyText[1].Get(), Find("/Canvas/FlyTexts/Fly2"));
  EXPECT_EQ(ui->PanelLoader.Get(), Find("/Canvas/Loader"));
  EXPECT_EQ(ui->Igslider.Get(), Get<lk::UiImage>("/Canvas/Loader/Fill"));
  EXPECT_EQ(ui->MusicManagerObj.Get(), Find("/Audio"));
  ExpectCleanLog();
}

TEST_F(UIManaerTest, NextSenceShowsTheLoaderWaitsASecondAndLoadsTheNextLevelFillingTheProgress) {
  StartLevel("level7");
  ui->NextSence();
  // The next level's file is read ahead during the wait, and its build takes that document.
  EXPECT_TRUE(systems->Scenes().ReadAheadStats().holding);
  EXPECT_TRUE(Shown("/Canvas/Loader"));
  EXPECT_FALSE(Shown("/Spots/Spot1"));  // the light spots go when the load begins
  EXPECT_FLOAT_EQ(Get<lk::UiImage>("/Canvas/Loader/Fill")->fillAmount, 0.0f);

  Seconds(0.9);
  EXPECT_EQ(Active(), "level7");  // still the one second's wait
  std::vector<float> fills;
  while (Active() == "level7" && fills.size() < 600) {
    Frames(1);
    if (Active() == "level7") fills.push_back(Get<lk::UiImage>("/Canvas/Loader/Fill")->fillAmount);
  }
  ASSERT_EQ(Active(), "level8");
  EXPECT_EQ(systems->Scenes().ReadAheadStats().used, 1);
  // The fixture's level 8 takes several frames to build: the fill climbs with the load's progress.
  ASSERT_FALSE(fills.empty());
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << ::testing::PrintToString(fills);
  EXPECT_GT(fills.back(), 0.5f) << ::testing::PrintToString(fills);
  EXPECT_LE(fills.back(), 1.0f);
  Frames(1);
  ASSERT_NE(UIManaer::Instance, nullptr);
  EXPECT_FALSE(UIManaer::Instance->IsLoading());
  EXPECT_FALSE(Shown("/Canvas/Loader"));  // the new level's own overlay
  ExpectCleanLog();
}

TEST_F(UIManaerTest, ReloadSenceFromAPausedLevelRestoresTheTimeScaleAndReplaysIt) {
  StartLevel("level7");
  ManagerScore::Instance->scoreTarget = 5;
  ManagerScore::Instance->PauseGame();
  ASSERT_EQ(engine.GetTime().timeScale, 0.0f);

  ui->ReloadSence();
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  Seconds(1.5);
  EXPECT_EQ(Active(), "level7");
  ASSERT_NE(ManagerScore::Instance, nullptr);
  EXPECT_EQ(ManagerScore::Instance->scoreTarget, 0);  // a fresh level
  EXPECT_FALSE(ManagerScore::Instance->ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

struct MenuCase {
  const char* name;
  void (*press)(UIManaer&);
  int panel;
};

class UIManaerMenuTest : public UIManaerTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(UIManaerMenuTest, FromAPausedLevelTheMenuOpensOnItsPanelAtTimeScaleOne) {
  StartLevel("level7");
  ManagerScore::Instance->PauseGame();
  GetParam().press(*ui);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  EXPECT_EQ(UIStartGame::indexChoosePanel, GetParam().panel);
  EXPECT_TRUE(RunUntilActive("StartGame"));
  EXPECT_EQ(UIStartGame::indexChoosePanel, GetParam().panel);  // it outlives the scene change
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, UIManaerMenuTest,
    ::testing::Values(MenuCase{"BackStartGame", [](UIManaer& ui) { ui.BackStartGame(); }, 0},
                      MenuCase{"BackMenuGame", [](UIManaer& ui) { ui.BackMenuGame(); }, 1},
                      MenuCase{"BackShopGame", [](UIManaer& ui) { ui.BackShopGame(); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManaerTest, OpenLevelAtTimeScaleZeroWaitsForTheTimeScaleToRise) {
  StartLevel("level7");
  ManagerScore::Instance->PauseGame();
  ui->OpenLevel("level8");
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);  // not touched
  EXPECT_TRUE(Shown("/Canvas/Loader"));
  Frames(180);
  EXPECT_EQ(Active(), "level7");

  ManagerScore::Instance->ContinueGamePlay();
  Seconds(0.9);
  EXPECT_EQ(Active(), "level7");
  EXPECT_TRUE(RunUntilActive("level8", 0.5));
}

TEST_F(UIManaerTest, ASecondRequestWhileLoadingIsIgnored) {
  StartLevel("level7");
  ui->NextSence();
  ui->NextSence();
  ui->ReloadSence();
  ASSERT_TRUE(RunUntilActive("level8"));
  Frames(1);
  ManagerScore::Instance->scoreTarget = 3;
  Seconds(3.0);
  // Only one load ran: nothing replaced the level that came.
  EXPECT_EQ(Active(), "level8");
  EXPECT_EQ(ManagerScore::Instance->scoreTarget, 3);
}

struct UnknownCase {
  const char* name;
  const char* level;
  void (*press)(UIManaer&);
  const char* logged;
};

class UIManaerUnknownSceneTest : public UIManaerTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UIManaerUnknownSceneTest, IsLoggedOnceAndTheLevelStaysAsItIs) {
  const UnknownCase& c = GetParam();
  StartLevel(c.level);
  c.press(*ui);
  EXPECT_FALSE(Shown("/Canvas/Loader"));
  EXPECT_TRUE(Shown("/Spots/Spot1"));
  EXPECT_FALSE(ui->IsLoading());
  Seconds(2.0);
  EXPECT_EQ(Active(), c.level);
  EXPECT_EQ(WarningsContaining(c.logged), 1);
  EXPECT_EQ(log.Captured().size(), 1u) << ::testing::PrintToString(log.Captured());
}

INSTANTIATE_TEST_SUITE_P(Names, UIManaerUnknownSceneTest,
                         ::testing::Values(UnknownCase{"NoSuchLevel", "level7",
                                                       [](UIManaer& ui) { ui.OpenLevel("level99"); },
                                                       "scene \"level99\" is not a known scene"},
                                           UnknownCase{"APathIsNoSceneName", "level7",
                                                       [](UIManaer& ui) { ui.OpenLevel("../scenes/level8"); },
                                                       "scene \"../scenes/level8\" is not a known scene"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixtures have no level 31: whether the campaign ends at 30 or at the last level built so far, Next
// finds no scene for the next number.
TEST_F(UIManaerTest, NextAfterTheLastLevelGoesBackToTheLevelMap) {
  StartLevel("level30");
  ui->NextSence();
  EXPECT_TRUE(Shown("/Canvas/Loader"));
  EXPECT_EQ(UIStartGame::indexChoosePanel, UIStartGame::kLevelMapPanel);
  EXPECT_TRUE(RunUntilActive("StartGame"));
  EXPECT_EQ(UIStartGame::indexChoosePanel, UIStartGame::kLevelMapPanel);
  ExpectCleanLog();
}

TEST_F(UIManaerTest, AFailedLoadTakesTheLoaderAwayAndTheLevelGoesOn) {
  StartLevel("level8");  // level9 of the fixtures is known but its data is refused
  ui->NextSence();
  Seconds(1.5);
  EXPECT_EQ(Active(), "level8");
  EXPECT_FALSE(Shown("/Canvas/Loader"));
  EXPECT_FALSE(ui->IsLoading());
  EXPECT_EQ(WarningsContaining("scene \"level9\" could not be loaded"), 1);
  // The level can still be left.
  ui->ReloadSence();
  EXPECT_TRUE(ui->IsLoading());
}

class UIManaerWithoutMenuTest : public UIManaerTest {
 protected:
  UIManaerWithoutMenuTest() : UIManaerTest(kMenus / "nomenu") {}
};

TEST_F(UIManaerWithoutMenuTest, BackButtonsLeaveAPausedLevelPausedWhenThereIsNoMenu) {
  StartLevel("level5");
  ManagerScore::Instance->PauseGame();
  ui->BackShopGame();
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
  EXPECT_EQ(UIStartGame::indexChoosePanel, -1);
  EXPECT_FALSE(Shown("/Canvas/Loader"));
  EXPECT_EQ(WarningsContaining("scene \"StartGame\" is not a known scene"), 1);
}

TEST_F(UIManaerWithoutMenuTest, NextAfterTheLastLevelWithoutAMenuSaysSoAndStays) {
  StartLevel("level5");
  ui->NextSence();
  EXPECT_FALSE(Shown("/Canvas/Loader"));
  Seconds(1.5);
  EXPECT_EQ(Active(), "level5");
  EXPECT_EQ(UIStartGame::indexChoosePanel, -1);
  EXPECT_EQ(WarningsContaining("scene \"StartGame\" is not a known scene"), 1);
}

// Where a fly text's rectangle shows, as a canvas point.
glm::vec2 CentreOf(const lk::Object& text) {
  return lk::UiLayout().Of(text).rect.Center();
}

TEST_F(UIManaerTest, TwoFlyTextsInOneFrameUseTwoObjectsOverTheirWorldPoints) {
  StartLevel("level7");
  ui->FlyTextGamePlay({2.0f, 1.0f, -5.4f}, 10);
  ui->FlyTextGamePlay({-3.0f, -2.0f, 0.0f}, 74);
  lk::Object* first = Find("/Canvas/FlyTexts/Fly1");
  lk::Object* second = Find("/Canvas/FlyTexts/Fly2");
  ASSERT_TRUE(first->ActiveSelf());
  ASSERT_TRUE(second->ActiveSelf());
  EXPECT_EQ(first->GetComponent<lk::UiText>()->text, "10");
  EXPECT_EQ(second->GetComponent<lk::UiText>()->text, "74");

  const lk::Camera* camera = lk::Camera::Main(engine);
  const lk::Canvas* canvas = Get<lk::Canvas>("/Canvas");
  const glm::vec2 expected = canvas->ScreenToCanvas(camera->WorldToScreen({2.0f, 1.0f, -5.4f}));
  EXPECT_NEAR(CentreOf(*first).x, expected.x, 0.01f);
  EXPECT_NEAR(CentreOf(*first).y, expected.y, 0.01f);
  // 72 reference pixels per world unit on a 1280x720 canvas over a camera 10 units high.
  EXPECT_NEAR(CentreOf(*second).x - CentreOf(*first).x, -5.0f * 72.0f, 0.01f);
  EXPECT_NEAR(CentreOf(*second).y - CentreOf(*first).y, -3.0f * 72.0f, 0.01f);
}

TEST_F(UIManaerTest, APoolOfOneShowsNothingMoreUntilItsTextHasHiddenItself) {
  StartLevel("level12");
  ui->FlyTextGamePlay({0, 0, 0}, 10);
  ui->FlyTextGamePlay({1, 0, 0}, 20);
  lk::Object* only = Find("/Canvas/FlyTexts/Fly1");
  EXPECT_EQ(only->GetComponent<lk::UiText>()->text, "10");
  const glm::vec2 shownAt = CentreOf(*only);

  only->Hide();  // what its fly-text behaviour does after its time
  ui->FlyTextGamePlay({1, 0, 0}, 20);
  EXPECT_TRUE(only->ActiveSelf());
  EXPECT_EQ(only->GetComponent<lk::UiText>()->text, "20");
  EXPECT_NEAR(CentreOf(*only).x - shownAt.x, 72.0f, 0.01f);
}

// Fly texts in the world (level13: a world canvas at (1, 0.5) off the origin): a text shows on the world
// point itself and rises in world units; it needs no camera to be placed.
TEST_F(UIManaerTest, AFlyTextOnAWorldCanvasShowsOnTheWorldPointAndRisesInWorldUnits) {
  StartLevel("level13");
  lk::Object* first = Find("/FlyTexts/Fly1");
  lk::Object* second = Find("/FlyTexts/Fly2");
  ui->FlyTextGamePlay({2.0f, 1.0f, -5.4f}, 10);
  EXPECT_NEAR(CentreOf(*first).x, 2.0f, 1e-4f);
  EXPECT_NEAR(CentreOf(*first).y, 1.0f, 1e-4f);

  // 3 units a second along its up direction; each frame of 1/60 s moves it 0.05.
  Seconds(0.25);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_NEAR(CentreOf(*first).x, 2.0f, 1e-4f);
  EXPECT_NEAR(CentreOf(*first).y, 1.75f, 0.06f);

  Find("/Camera")->Hide();
  ui->FlyTextGamePlay({-3.0f, -2.0f, 0.0f}, 74);
  EXPECT_EQ(second->GetComponent<lk::UiText>()->text, "74");
  EXPECT_NEAR(CentreOf(*second).x, -3.0f, 1e-4f);
  EXPECT_NEAR(CentreOf(*second).y, -2.0f, 1e-4f);

  Seconds(0.3);
  EXPECT_FALSE(first->ActiveSelf()) << "hidden 0.5 s after it was shown";
}

TEST_F(UIManaerTest, PanelButtonsShowHideAndForwardToTheLevelController) {
  StartLevel("level7");
  ManagerScore& score = *ManagerScore::Instance;

  ui->Setting();
  EXPECT_TRUE(Shown("/Canvas/Settings"));
  score.scoreTarget = 10;  // the offer opens only when there are coins to double
  ui->RewardedCoinVideo();
  EXPECT_TRUE(Shown("/Canvas/Reward"));
  ui->ButtonWatchAdsDis();
  EXPECT_FALSE(Shown("/Canvas/WatchAds"));
  ui->GetButtonReward();
  EXPECT_TRUE(Shown("/Canvas/Reward"));

  score.OverGame();
  ui->SetStartCount();  // there is no ads manager: the counter starts at once
  EXPECT_TRUE(score.isStartCount);
  const int before = score.TotalTargetScore;
  ui->SetNewCompleteLevel();
  ui->SetNewCompleteLevel();
  EXPECT_EQ(score.TotalTargetScore, before + 100);  // once
  ui->DoubleCoin();
  EXPECT_TRUE(score.isReward);
  EXPECT_FALSE(Shown("/Canvas/Reward"));

  ui->PauseGamePlay();
  EXPECT_TRUE(score.ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
}

TEST_F(UIManaerTest, InstanceIsClearedWithItsLevel) {
  StartLevel("level7");
  systems->Scenes().UnloadScene("level7");
  Frames(1);
  EXPECT_EQ(UIManaer::Instance, nullptr);
}

}  // namespace
}  // namespace lanekeep::test
