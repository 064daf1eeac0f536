// The end of the real level 2 on its canvas: a win shows the win board with the earned coins and the
// next-level button, and the reward offer's doubled coins fly up beside the end panel's total, over the
// panel, where the player sees them.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>

#include "game/GameFixture.h"
#include "game/level/ManagerScore.h"
#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

class LevelEndPanelTest : public GameTest {
 protected:
  LevelEndPanelTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  bool Shown(const std::string& path) const { return Find(path)->ActiveInHierarchy(); }
  // The screen point where a control's centre shows.
  glm::vec2 OnScreen(const lk::Object& control) const {
    lk::UiLayout layout;
    const lk::UiFrame& frame = layout.Of(control);
    return frame.canvas->CanvasToScreen(frame.rect.Center());
  }
};

TEST_F(LevelEndPanelTest, AWinShowsItsBoardAndTheRewardFliesBesideTheTotal) {
  Load("level2");
  Frames(2);
  ManagerScore& score = *ManagerScore::Instance;
  score.scoreTarget = 37;
  score.WinGame();
  Seconds(1.0);
  EXPECT_TRUE(Shown("/Canvas/EndPanel/WinBoard"));
  EXPECT_FALSE(Shown("/Canvas/EndPanel/LoseBoard"));
  EXPECT_TRUE(Shown("/Canvas/EndPanel/Next"));
  EXPECT_EQ(score.Earned->Text(), "74");

  score.RewardCoinDouble();
  // The first free fly text shows 74, one unit (72 px at 1280x720) right of where the total shows.
  const lk::Object* pool = Find("/FlyTexts");
  const lk::Object* fly = nullptr;
  for (std::size_t i = 0; i < pool->ChildCount() && !fly; ++i) {
    if (pool->Child(i)->ActiveSelf()) fly = pool->Child(i);
  }
  ASSERT_NE(fly, nullptr) << "no flying number";
  EXPECT_EQ(fly->GetComponent<lk::UiText>()->Text(), "74");
  const glm::vec2 total = OnScreen(score.Total->GetObject());
  const glm::vec2 shown = OnScreen(*fly);
  const float unit = lk::Camera::Main(engine)->WorldToScreen({1, 0, 0}).x -
                     lk::Camera::Main(engine)->WorldToScreen({0, 0, 0}).x;
  EXPECT_NEAR(shown.x, total.x + unit, 2.0f);
  EXPECT_NEAR(shown.y, total.y, 2.0f);
  EXPECT_TRUE(lk::UiLayout::CanvasOf(*fly)->InWorld());
}

}  // namespace
}  // namespace lanekeep::test
