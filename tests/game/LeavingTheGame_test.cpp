// The real level 2 when the player leaves the game or presses Back: leaving pauses a running level and
// shows its pause panel; Back pauses and, pressed again, resumes (closing the settings panel first when it
// is open over the pause panel); an ended level keeps its end panel.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/level/ManagerScore.h"
#include "game/menus/UIManaer.h"
#include "platform/EngineSystems.h"
#include "platform/Object.h"
#include "platform/services/AppLifecycle.h"

namespace lanekeep::test {
namespace {

class LeavingTheGameTest : public GameTest {
 protected:
  LeavingTheGameTest() : GameTest(LANEKEEP_ASSETS_DIR) {}
  void SetUp() override {
    Load("level2");
    Frames(2);
  }
  void Report(lk::AppEvent event) {
    systems->Lifecycle().Notify(event);
    Frames(6);  // a paused level passes no game time; the pause panel animates on unscaled time
  }
  bool Paused() const { return ManagerScore::Instance->ispause && engine.GetTime().timeScale == 0.0f; }
  bool PausePanelShown() const { return Find("/Canvas/PausePanel")->ActiveInHierarchy(); }
  bool SettingsShown() const { return Find("/Audio/SettingsPanel")->ActiveInHierarchy(); }
};

class LeavingPausesTest : public LeavingTheGameTest, public ::testing::WithParamInterface<lk::AppEvent> {};

TEST_P(LeavingPausesTest, ARunningLevelPausesAndShowsItsPausePanel) {
  Report(GetParam());
  EXPECT_TRUE(Paused());
  Frames(30);
  EXPECT_TRUE(PausePanelShown());
  // Leaving again while paused keeps the level paused.
  if (GetParam() != lk::AppEvent::Back) {
    Report(GetParam());
    EXPECT_TRUE(Paused());
  }
}

INSTANTIATE_TEST_SUITE_P(Events, LeavingPausesTest,
                         ::testing::Values(lk::AppEvent::FocusLost, lk::AppEvent::Background,
                                           lk::AppEvent::Back),
                         [](const ::testing::TestParamInfo<lk::AppEvent>& info) {
                           std::string name(lk::AppEventName(info.param));
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(LeavingTheGameTest, BackAgainResumes) {
  Report(lk::AppEvent::Back);
  ASSERT_TRUE(Paused());
  Report(lk::AppEvent::Back);
  EXPECT_FALSE(ManagerScore::Instance->ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

TEST_F(LeavingTheGameTest, BackOverTheSettingsPanelClosesItAndTheLevelStaysPaused) {
  Report(lk::AppEvent::Back);
  ASSERT_TRUE(Paused());
  UIManaer::Instance->Setting();  // the pause panel's gear
  Frames(2);
  ASSERT_TRUE(SettingsShown());
  // Back closes the panel on top first; the game must not run on under an open settings panel.
  Report(lk::AppEvent::Back);
  EXPECT_FALSE(SettingsShown());
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(PausePanelShown());
  Report(lk::AppEvent::Back);
  EXPECT_FALSE(ManagerScore::Instance->ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

TEST_F(LeavingTheGameTest, AnEndedLevelKeepsItsEndPanel) {
  ManagerScore::Instance->WinGame();
  Seconds(1.0);
  for (lk::AppEvent event : {lk::AppEvent::FocusLost, lk::AppEvent::Back}) {
    Report(event);
    EXPECT_FALSE(ManagerScore::Instance->ispause);
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  }
  EXPECT_TRUE(Find("/Canvas/EndPanel")->ActiveInHierarchy());
}

TEST_F(LeavingTheGameTest, TheTraceNamesTheEvent) {
  std::vector<std::string> lines;
  engine.SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  systems->Lifecycle().Notify(lk::AppEvent::FocusLost);
  engine.SetTraceSink(nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("app focus-lost"), std::string::npos) << lines.front();
}

}  // namespace
}  // namespace lanekeep::test
