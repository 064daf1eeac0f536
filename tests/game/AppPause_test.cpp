// A level sent to the background (another app, a hidden browser tab) pauses: the window backend tells
// every live object OnApplicationPause(1), and the level controller takes it.
#include <gtest/gtest.h>

#include "game/LevelPlayFixture.h"
#include "game/level/ManagerScore.h"
#include "platform/Object.h"

namespace lanekeep::test {
namespace {

class AppPauseTest : public LevelPlayTest {
 protected:
  void StartLevel() {
    settings.Write("coinsum", 0);
    Load("level4");
    Frames(1);
    score = ManagerScore::Instance;
    ASSERT_NE(score, nullptr);
  }
  void SendAway(int paused = 1) { score->GetObject().SendMessage("OnApplicationPause", paused); }

  ManagerScore* score = nullptr;
};

TEST_F(AppPauseTest, ALevelBeingPlayedPausesOnItsPausePanel) {
  StartLevel();
  Seconds(0.5);
  SendAway();
  EXPECT_TRUE(score->ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
  Frames(2);
  EXPECT_EQ(CanvasState(), "paused");
  // Coming back does not resume by itself: the player continues from the pause panel.
  SendAway(0);
  Frames(2);
  EXPECT_TRUE(score->ispause);
  score->ContinueGamePlay();
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

TEST_F(AppPauseTest, TheReviveCountdownWaitsToo) {
  StartLevel();
  score->ContinueGame();
  Seconds(0.5);
  SendAway();
  Frames(120);
  EXPECT_EQ(score->CountContinue, 4.0f);
}

TEST_F(AppPauseTest, AnEndedLevelStaysAsItIs) {
  StartLevel();
  score->WinGame();
  Frames(2);
  SendAway();
  EXPECT_FALSE(score->ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

}  // namespace
}  // namespace lanekeep::test
