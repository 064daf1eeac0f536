// The level controller on a small level (level 4: four one-goblin waves, a level canvas, the house bar, the
// audio manager, the weapon controller and the in-level user interface): payouts, end-panel counters, the
// revive offer and its countdown, the rip panel, pause and resume.
#include "game/level/ManagerScore.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "game/LevelPlayFixture.h"
#include "game/arsenal/Shot.h"
#include "game/audio/MusicManager.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/level/ManagerHeath.h"
#include "game/menus/UIManaer.h"
#include "platform/Format.h"

namespace lanekeep::test {
namespace {

class ManagerScoreTest : public LevelPlayTest {
 protected:
  // Loads level 4 with the given coins and highest level won, and lets it start.
  void StartLevel(int coins, int openlevel = 0) {
    settings.Write("coinsum", coins);
    settings.Write("openlevel", openlevel);
    Load("level4");
    Frames(1);
    score = ManagerScore::Instance;
    ASSERT_NE(score, nullptr);
  }
  int Coins() const { return settings.Read("coinsum"); }

  // Starts the end panel's total counter and collects every figure it shows until it reaches `target`.
  std::vector<int> CountTo(int target) {
    std::vector<int> shown;
    score->isStartCount = true;
    RunUntil([&] {
      if (shown.empty() || shown.back() != score->TotalScore) shown.push_back(score->TotalScore);
      return score->TotalScore >= target;
    });
    if (shown.front() == 0) shown.erase(shown.begin());
    Frames(2);  // the canvas takes up the "complete" value in its animation phase
    return shown;
  }

  ManagerScore* score = nullptr;
};

TEST_F(ManagerScoreTest, FirstWinPaysDoubleCoinsAndBonusAndCountsTheBonusOnTheEndPanel) {
  StartLevel(1000);
  score->scoreTarget = 37;
  score->WinGame();
  Frames(1);

  EXPECT_EQ(Coins(), 1000 + 74 + 100);
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_EQ(settings.Read("openlevel"), 4);
  EXPECT_TRUE(score->isNewCompleteLevel);
  EXPECT_EQ(Text("/Canvas/Earned"), "74");
  EXPECT_EQ(Text("/Canvas/Score"), "74");
  EXPECT_EQ(CanvasState(), "won");
  EXPECT_EQ(Played().CountPlays("victory"), 1);
  EXPECT_FALSE(MusicManager::Instance->isSoundSetting);
  EXPECT_TRUE(Shot::instance->isstoptouche);
  EXPECT_TRUE(Shot::instance->ischeckMouse);
  EXPECT_FALSE(Shot::instance->isTouchEnter);

  EXPECT_EQ(CountTo(74), (std::vector<int>{20, 40, 60, 70, 71, 72, 73, 74}));
  EXPECT_EQ(Text("/Canvas/Total"), "74");
  EXPECT_EQ(Canvas().GetInteger("complete"), 2);
  EXPECT_EQ(CanvasState(), "complete2");

  score->SetNewComplete();
  score->SetNewComplete();  // the bonus goes on the panel once
  EXPECT_EQ(score->TotalTargetScore, 174);
  EXPECT_EQ(Text("/Canvas/Score"), "174");
  const std::vector<int> more = CountTo(174);
  EXPECT_EQ(more.back(), 174);
  EXPECT_EQ(Canvas().GetInteger("complete"), 3);
  EXPECT_EQ(CanvasState(), "complete3");
  EXPECT_EQ(Coins(), 1174) << "the panel's bonus figure is not paid a second time";
}

// The same 37 coins at the other two ends of a level.
struct PlainEnd {
  const char* name;
  bool win;
  int openlevel;
  const char* canvasState;
  const char* sound;
};
void PrintTo(const PlainEnd& c, std::ostream* os) {
  *os << c.name;
}

class ManagerScorePlainEnd : public ManagerScoreTest, public ::testing::WithParamInterface<PlainEnd> {};

TEST_P(ManagerScorePlainEnd, PaysDoubleCoinsWithoutBonusAndShowsCompleteOne) {
  const PlainEnd& end = GetParam();
  StartLevel(500, end.openlevel);
  score->scoreTarget = 37;
  end.win ? score->WinGame() : score->OverGame();
  Frames(1);

  EXPECT_EQ(Coins(), 574);
  EXPECT_EQ(settings.Read("openlevel"), end.openlevel);
  EXPECT_FALSE(score->isNewCompleteLevel);
  EXPECT_EQ(score->iswin, end.win);
  EXPECT_EQ(CanvasState(), end.canvasState);
  EXPECT_EQ(Played().CountPlays(end.sound), 1);
  EXPECT_EQ(CountTo(74).back(), 74);
  EXPECT_EQ(Canvas().GetInteger("complete"), 1);
  EXPECT_EQ(CanvasState(), "complete1");
}

INSTANTIATE_TEST_SUITE_P(Ends, ManagerScorePlainEnd,
                         ::testing::Values(PlainEnd{"WinOfACompletedLevel", true, 4, "won", "victory"},
                                           PlainEnd{"WinOfAnEarlierLevel", true, 9, "won", "victory"},
                                           PlainEnd{"Loss", false, 0, "lost", "game_over"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerScoreTest, RewardAfterFirstWinPaysAgainFliesTheFigureAndRetargetsTheCounters) {
  StartLevel(1000);
  score->scoreTarget = 37;
  score->WinGame();
  Frames(1);
  ASSERT_TRUE(Find("/Canvas/Reward")->ActiveSelf());

  score->RewardCoinDouble();
  EXPECT_EQ(Coins(), 1174 + 74);
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_FALSE(Find("/Canvas/Reward")->ActiveSelf());
  EXPECT_EQ(score->TotalTargetScore, 248);
  EXPECT_EQ(Text("/Canvas/Score"), "248");
  lk::Object* fly = Find("/Canvas/FlyTexts/Fly1");
  EXPECT_TRUE(fly->ActiveSelf());
  EXPECT_EQ(Text("/Canvas/FlyTexts/Fly1"), "74");
  const glm::vec3 expected = Find("/Canvas/Total")->GetTransform().Position() + glm::vec3(1, 0, 0);
  EXPECT_EQ(fly->GetTransform().Position(), expected);

  // The offer pays once, however often it reports back.
  score->RewardCoinDouble();
  EXPECT_EQ(Coins(), 1248);
  EXPECT_FALSE(Find("/Canvas/FlyTexts/Fly2")->ActiveSelf());

  // The panel's bonus no longer touches the coin counter once the reward is taken.
  EXPECT_EQ(CountTo(248).back(), 248);
  EXPECT_EQ(Text("/Canvas/Score"), "248");
}

TEST_F(ManagerScoreTest, ALevelEndsOnceAndIsPaidOnce) {
  StartLevel(0);
  score->scoreTarget = 10;
  score->WinGame();
  score->OverGame();  // a revive countdown still running when the win came
  score->WinGame();
  Frames(1);
  EXPECT_EQ(Coins(), 20 + 100);
  EXPECT_TRUE(score->iswin);
  EXPECT_EQ(CanvasState(), "won");
  EXPECT_EQ(Played().CountPlays("game_over"), 0);
}

// The payout guards itself: a second call (from any caller, not only a second end) pays nothing more and
// leaves the stored progress as the first call left it.
TEST_F(ManagerScoreTest, CoinCompleteGameCalledTwicePaysOnce) {
  StartLevel(500);
  score->scoreTarget = 30;
  score->iswin = true;
  score->CoinCompleteGame();
  const int paid = Coins();
  EXPECT_EQ(paid, 500 + 60 + 100);
  EXPECT_EQ(settings.Read("openlevel"), 4);
  score->scoreTarget = 70;
  score->CoinCompleteGame();
  Frames(1);
  EXPECT_EQ(Coins(), paid);
  EXPECT_EQ(settings.Read("openlevel"), 4);
}

TEST_F(ManagerScoreTest, ReviveCountdownShowsThreeTwoOneZeroThenGameOver) {
  StartLevel(300);
  score->scoreTarget = 5;
  score->scoreCount = 5;  // the coin counter is idle, so the countdown has the shared timer to itself
  score->ContinueGame();
  EXPECT_EQ(Text("/Canvas/Remaining"), "(300 remaining)");
  EXPECT_EQ(score->CountContinue, 4.0f);
  EXPECT_EQ(Text("/Canvas/Countdown"), "4") << "the offer opens on the full count";
  Frames(1);
  EXPECT_EQ(CanvasState(), "offer");

  struct Shown {
    std::string label;
    double time;
  };
  std::vector<Shown> shown;
  const double offered = engine.GetTime().time;
  ASSERT_TRUE(RunUntil([&] {
    const std::string now = Text("/Canvas/Countdown");
    if (now != "4" && (shown.empty() || shown.back().label != now))
      shown.push_back({now, engine.GetTime().time});
    return score->isload;
  }));
  const double over = engine.GetTime().time;

  // One second apart, give or take the frame (1/60 s) in which the timer passes the second.
  ASSERT_EQ(shown.size(), 4u);
  double previous = offered;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i].label, lk::FormatFloat(3 - i));
    EXPECT_NEAR(shown[i].time - previous, 1.0, 0.035) << shown[i].label;
    previous = shown[i].time;
  }
  EXPECT_NEAR(over - shown[3].time, 1.1, 0.05);
  EXPECT_FALSE(score->iswin);
  EXPECT_EQ(Coins(), 310);
  Frames(1);
  EXPECT_EQ(CanvasState(), "lost");
  EXPECT_EQ(Played().CountPlays("game_over"), 1);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f) << "the offer never stops the game";
}

TEST_F(ManagerScoreTest, ReviveWithExactlyTheCostRefillsClearsTheWaveAndOffersAgainLater) {
  StartLevel(800);
  ManagerHeath& heath = *ManagerHeath::instance;
  ManagerEmnemy& spawner = *ManagerEmnemy::Instance;
  ASSERT_EQ(spawner.indexup, 1);
  heath.AttackHouseHeath(1.0f);
  Frames(1);
  ASSERT_EQ(CanvasState(), "offer");
  ASSERT_EQ(ShotGunState(), "dead");

  score->OkContinue();
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_EQ(score->CountContinue, 0.0f);
  EXPECT_TRUE(heath.isfullheath);
  EXPECT_FALSE(heath.iscallcontinue);
  EXPECT_EQ(spawner.indexup, 2) << "the current wave went and the next one came";
  ASSERT_EQ(spawner.SumEmnemyAttack.size(), 1u);
  EXPECT_EQ(spawner.SumEmnemyAttack[0]->Name(), "Goblin2");
  Frames(1);
  EXPECT_EQ(CanvasState(), "playing");
  EXPECT_EQ(ShotGunState(), "revived");
  EXPECT_EQ(ShotGunHeadState(), "revived");

  // A second tap on the closed offer neither charges nor skips a wave.
  score->OkContinue();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(spawner.indexup, 2);

  Seconds(0.5);
  heath.AttackHouseHeath(1.0f);
  EXPECT_EQ(Text("/Canvas/Remaining"), "(0 remaining)");
  EXPECT_EQ(score->CountContinue, 4.0f);
  EXPECT_EQ(Text("/Canvas/Countdown"), "4") << "not the first offer's last figure";
  Seconds(6);
  EXPECT_TRUE(score->isload) << "an unanswered offer ends in a loss";
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ManagerScoreTest, TooFewCoinsShowTheRipPanelAndLoseWithoutCharging) {
  StartLevel(799);
  score->scoreTarget = 3;
  score->scoreCount = 3;
  score->ContinueGame();
  Frames(1);
  score->OkContinue();
  EXPECT_EQ(score->CountContinue, 0.0f);
  Frames(1);
  EXPECT_EQ(CanvasState(), "playing") << "the offer closes at once";
  Seconds(1.0);
  EXPECT_EQ(CanvasState(), "playing");
  Seconds(0.15);
  EXPECT_EQ(CanvasState(), "rip");
  EXPECT_EQ(Coins(), 799);

  score->OKRip();
  score->OKRip();  // a double tap on the rip panel's button
  Frames(1);
  EXPECT_EQ(CanvasState(), "playing");
  Seconds(1.0);
  EXPECT_FALSE(score->isload);
  Seconds(0.15);
  EXPECT_TRUE(score->isload);
  EXPECT_FALSE(score->iswin);
  EXPECT_EQ(Coins(), 799 + 6);
  Frames(1);
  EXPECT_EQ(CanvasState(), "lost");
  EXPECT_EQ(Played().CountPlays("game_over"), 1);
}

TEST_F(ManagerScoreTest, PauseStopsGameTimeAndResumeRestartsIt) {
  StartLevel(0);
  score->ContinueGame();
  Seconds(0.5);
  score->PauseGame();
  EXPECT_TRUE(score->ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
  const double paused = engine.GetTime().time;
  Frames(120);
  EXPECT_EQ(engine.GetTime().time, paused);
  EXPECT_EQ(score->CountContinue, 4.0f) << "the countdown waits during the pause";
  EXPECT_TRUE(Canvas().GetBool("pause"));
  EXPECT_EQ(CanvasState(), "paused") << "the level canvas plays on unscaled time";

  score->ContinueGamePlay();
  EXPECT_FALSE(score->ispause);
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  Frames(1);
  EXPECT_FALSE(Canvas().GetBool("pause"));
  EXPECT_EQ(CanvasState(), "playing");
  Seconds(0.6);
  EXPECT_EQ(score->CountContinue, 3.0f);

  score->ContinueGamePlay();  // already running
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

TEST_F(ManagerScoreTest, CoinCounterClimbsOneCoinPerStepUntilTheLevelEnds) {
  StartLevel(0);
  score->scoreTarget = 3;
  Seconds(0.5);
  EXPECT_EQ(score->scoreCount, 3);
  EXPECT_EQ(Text("/Canvas/Score"), "3");
  score->scoreTarget = 50;
  score->OverGame();
  Seconds(1);
  EXPECT_EQ(score->scoreCount, 3) << "the counter stops at the end";
  EXPECT_EQ(Text("/Canvas/Score"), "100");
}

TEST_F(ManagerScoreTest, StoredSoundSwitchAppliesAtLevelStart) {
  settings.Write("soundsetting", 1);
  StartLevel(0);
  EXPECT_FALSE(MusicManager::Instance->isSoundSetting);
  score->WinGame();
  EXPECT_EQ(Played().CountPlays("victory"), 0);
}

TEST_F(ManagerScoreTest, InstancesClearWhenTheLevelGoes) {
  StartLevel(0);
  ASSERT_NE(ManagerHeath::instance, nullptr);
  ASSERT_NE(Shot::instance, nullptr);
  ASSERT_NE(UIManaer::Instance, nullptr);
  Load("audio");
  EXPECT_EQ(ManagerScore::Instance, nullptr);
  EXPECT_EQ(ManagerHeath::instance, nullptr);
  EXPECT_EQ(Shot::instance, nullptr);
  EXPECT_EQ(UIManaer::Instance, nullptr);
}

}  // namespace
}  // namespace lanekeep::test
