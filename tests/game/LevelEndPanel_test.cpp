// The end of the real level 2 on its canvas: a win shows the win board with the earned coins and the
// next-level button, and the reward offer's doubled coins fly up beside the end panel's total, over the
// panel, where the player sees them.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <ostream>
#include <string>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "game/level/ManagerScore.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIManaer.h"
#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

class LevelEndPanelTest : public GameTest {
 protected:
  LevelEndPanelTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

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

TEST_F(LevelEndPanelTest, AfterAWinWithEveryWeaponOneRowOfRoundsShows) {
  for (const char* key : {keys::kGun2, keys::kGun3, keys::kUziUnlock, keys::kM16Unlock})
    settings.Write(key, 1);
  settings.Write(keys::kCountGun2, 200);
  settings.Write(keys::kCountGun3, 200);
  Load("level2");
  Frames(2);
  Shot::instance->Gun2();
  Frames(5);
  Shot::instance->Gun3();
  Frames(5);
  ManagerScore::Instance->WinGame();
  Seconds(3.0);
  int rows = 0;
  for (const char* row : {"/Canvas/Clip", "/Canvas/Magazine2", "/Canvas/Magazine3"})
    rows += Shown(row) ? 1 : 0;
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(Shown("/Canvas/Magazine3")) << "the chosen M16's row";
}

TEST_F(LevelEndPanelTest, ALossThatEarnedNothingOffersNoReward) {
  Load("level2");
  Frames(2);
  ManagerScore& score = *ManagerScore::Instance;
  ASSERT_EQ(score.scoreTarget, 0);
  score.OverGame();
  Seconds(1.0);
  EXPECT_TRUE(Shown("/Canvas/EndPanel/LoseBoard"));
  EXPECT_FALSE(Shown("/Canvas/EndPanel/WatchAds"));
  // Even when asked directly (a stale binding), the offer stays closed and nothing is paid.
  const int before = settings.Read(keys::kCoinSum);
  UIManaer::Instance->RewardedCoinVideo();
  Frames(2);
  EXPECT_FALSE(Shown("/Canvas/EndPanel/Reward"));
  EXPECT_EQ(settings.Read(keys::kCoinSum), before);
}

TEST_F(LevelEndPanelTest, TheRewardOfferIsModal) {
  Load("level2");
  Frames(2);
  ManagerScore& score = *ManagerScore::Instance;
  score.scoreTarget = 12;
  score.WinGame();
  Seconds(1.0);
  ASSERT_TRUE(Shown("/Canvas/EndPanel/WatchAds"));
  UIManaer::Instance->RewardedCoinVideo();
  Frames(1);
  ASSERT_TRUE(Shown("/Canvas/EndPanel/Reward"));
  // Where the end panel's buttons show, a press now lands on the offer, never on the buttons below it.
  for (const char* below : {"/Canvas/EndPanel/Home", "/Canvas/EndPanel/Replay", "/Canvas/EndPanel/Next"}) {
    lk::Object* hit = systems->Ui().TargetAt(OnScreen(*Find(below)));
    ASSERT_NE(hit, nullptr) << below;
    EXPECT_EQ(lk::UiSystem::PressReceiver(hit), nullptr) << below << " is live under the offer";
  }
  // Its own buttons answer: Collect pays, and the close button shuts the offer.
  lk::Object* collect = systems->Ui().TargetAt(OnScreen(*Find("/Canvas/EndPanel/Reward/Double")));
  EXPECT_EQ(lk::UiSystem::PressReceiver(collect), Find("/Canvas/EndPanel/Reward/Double"));
  lk::Object* close = systems->Ui().TargetAt(OnScreen(*Find("/Canvas/EndPanel/Reward/Close")));
  EXPECT_EQ(lk::UiSystem::PressReceiver(close), Find("/Canvas/EndPanel/Reward/Close"));
}

// The end panel's total must end on exactly what the level paid into "coinsum", whatever the order in
// which the player takes the doubled reward and the first-completion bonus shows.
enum class RewardAt { kNever, kAtOnce, kWhileCounting, kAfterBonus };
struct TotalCase {
  const char* name;
  bool win;
  bool firstCompletion;
  RewardAt reward;
};
void PrintTo(const TotalCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelEndTotalTest : public LevelEndPanelTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(LevelEndTotalTest, TheTotalEndsOnTheCoinsPaid) {
  const TotalCase& c = GetParam();
  if (!c.firstCompletion) settings.Write(keys::kOpenLevel, 5);
  Load("level2");
  Frames(2);
  ManagerScore& score = *ManagerScore::Instance;
  score.scoreTarget = 37;
  const int before = settings.Read(keys::kCoinSum);
  c.win ? score.WinGame() : score.OverGame();
  if (c.reward == RewardAt::kAtOnce) score.RewardCoinDouble();
  if (c.reward == RewardAt::kWhileCounting) {
    ASSERT_TRUE(RunUntil([&] { return score.TotalScore > 0; }, 10.0)) << "the total never started counting";
    score.RewardCoinDouble();
  }
  if (c.reward == RewardAt::kAfterBonus) {
    ASSERT_TRUE(RunUntil([&] { return score.isnotplus; }, 20.0)) << "the bonus never showed";
    score.RewardCoinDouble();
  }
  Seconds(30.0);
  const int paid = settings.Read(keys::kCoinSum) - before;
  EXPECT_EQ(paid, (c.reward == RewardAt::kNever ? 74 : 148) + (c.firstCompletion && c.win ? 100 : 0));
  EXPECT_EQ(score.Total->Text(), std::to_string(paid));
  EXPECT_EQ(score.TotalScore, paid);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LevelEndTotalTest,
    ::testing::Values(TotalCase{"FirstWinNoReward", true, true, RewardAt::kNever},
                      TotalCase{"FirstWinRewardAtOnce", true, true, RewardAt::kAtOnce},
                      TotalCase{"FirstWinRewardWhileCounting", true, true, RewardAt::kWhileCounting},
                      TotalCase{"FirstWinRewardAfterBonus", true, true, RewardAt::kAfterBonus},
                      TotalCase{"ReplayedWinRewardAtOnce", true, false, RewardAt::kAtOnce},
                      TotalCase{"LossRewardAtOnce", false, true, RewardAt::kAtOnce},
                      TotalCase{"LossRewardWhileCounting", false, true, RewardAt::kWhileCounting}),
    [](const ::testing::TestParamInfo<TotalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lanekeep::test
