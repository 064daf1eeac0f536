// The ways out of a level on the game's own scenes: from level 2's pause panel, Home, Map and Shop open the
// menu "StartGame" on its start panel, level map and shop, at time scale 1; the gear opens the settings
// panel over the paused level. Next after the last level built goes back to the level map.
#include <gtest/gtest.h>

#include <string>

#include "game/GameFixture.h"
#include "game/level/ManagerScore.h"
#include "game/menus/UIManaer.h"
#include "game/menus/UIStartGame.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/ui/UiButton.h"

namespace lanekeep::test {
namespace {

class LevelExitsTest : public GameTest {
 protected:
  LevelExitsTest() : GameTest(LANEKEEP_ASSETS_DIR) {}
  void SetUp() override { UIStartGame::indexChoosePanel = UIStartGame::kStartPanel; }

  void Press(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path;
    lk::UiButton* button = Get<lk::UiButton>(path);
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }
  // Starts a level and pauses it through its pause button.
  void StartPaused(const std::string& level) {
    Load(level);
    Frames(2);
    Press("/Canvas/Pause");
    Frames(30);
    ASSERT_EQ(engine.GetTime().timeScale, 0.0f);
    ASSERT_TRUE(Shown("/Canvas/PausePanel"));
  }
  // Which of the menu's panels show once it has started: "start", "map", "shop", or several.
  std::string MenuPanels() {
    const UIStartGame* menu = Get<UIStartGame>("/Menu");
    if (!menu) return "no menu";
    std::string shown;
    const auto add = [&](const lk::Ref<lk::Object>& panel, const char* name) {
      if (panel && panel->ActiveInHierarchy()) shown += (shown.empty() ? "" : "+") + std::string(name);
    };
    add(menu->StartGameObj, "start");
    add(menu->MenuGameObj, "map");
    add(menu->ShopGameObj, "shop");
    return shown;
  }
};

struct ExitCase {
  const char* button;
  const char* panels;
};

class PausePanelExitTest : public LevelExitsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PausePanelExitTest, OpensTheMenuOnItsPanelAtTimeScaleOne) {
  StartPaused("level2");
  Press(std::string("/Canvas/PausePanel/") + GetParam().button);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return Active() == "StartGame"; }, 5.0));
  Frames(2);
  EXPECT_EQ(MenuPanels(), GetParam().panels);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PausePanelExitTest,
                         ::testing::Values(ExitCase{"Home", "start"}, ExitCase{"Map", "map"},
                                           ExitCase{"Shop", "shop"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(LevelExitsTest, TheGearOpensTheSettingsOverThePausedLevelAndCloseLeavesThePausePanel) {
  StartPaused("level4");
  Press("/Canvas/PausePanel/Settings");
  EXPECT_TRUE(Shown("/Audio/SettingsPanel"));
  EXPECT_TRUE(Shown("/Canvas/PausePanel"));
  Press("/Audio/SettingsPanel/Board/Close");
  EXPECT_FALSE(Shown("/Audio/SettingsPanel"));
  EXPECT_TRUE(Shown("/Canvas/PausePanel"));
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
  EXPECT_EQ(Active(), "level4");
}

TEST_F(LevelExitsTest, NextAfterTheLastLevelBuiltOpensTheLevelMap) {
  // The catalog holds no level after the highest one built.
  int last = 0;
  for (int n = 1; n <= 30; ++n) {
    if (systems->Scenes().IsKnownScene("level" + std::to_string(n))) last = n;
  }
  ASSERT_GT(last, 0);
  Load("level" + std::to_string(last));
  Frames(2);
  ASSERT_NE(UIManaer::Instance, nullptr);
  UIManaer::Instance->NextSence();
  ASSERT_TRUE(RunUntil([&] { return Active() == "StartGame"; }, 5.0));
  Frames(2);
  EXPECT_EQ(MenuPanels(), "map");
}

}  // namespace
}  // namespace lanekeep::test
