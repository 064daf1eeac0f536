// The end of a level on the spawner's fixture layout: the win after the last wave, the boss of level 18
// holding it back, the boss's entrance, and what a revive does to the wave, the win and the boss.
#include "game/enemies/ManagerEmnemy.h"

#include <gtest/gtest.h>

#include <string>

#include "game/ManagerEmnemyFixture.h"
#include "game/level/ManagerScore.h"

namespace lanekeep::test {
namespace {

// The key under which CallsOf counts calls of the win, so the tests can tell a win that is
// scheduled from one that has run.
constexpr const char* kWin = "ManagerScore.WinGame";

// --- The win ---

TEST_F(ManagerEmnemyTest, TheWinIsScheduledOnceTwoSecondsAfterTheLastWave) {
  Load("level10");
  Frames(1);
  // level10 sends nothing by itself at the start, so the test asks for the first wave.
  Spawner().SpawnEmnemy();
  // Reports the waves up to the last one, which stays on the field, as the next line confirms.
  ReportAllWaves();
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kWave4);
  ReportWave();
  EXPECT_TRUE(Spawner().isEndGame);
  // Later reports (the arrival UFO, a late gift) and another spawn request change nothing.
  Spawner().CompleteAttack(nullptr);
  Spawner().SpawnEmnemy();

  // The two steps bracket the delay: nothing has run at 1.9 seconds, and at 2.1 the win has.
  Seconds(1.9);
  EXPECT_EQ(CallsOf(kWin), 0);
  EXPECT_FALSE(ManagerScore::Instance->iswin);
  Seconds(0.2);
  EXPECT_EQ(CallsOf(kWin), 1);
  EXPECT_TRUE(ManagerScore::Instance->iswin);
  Spawner().CompleteAttack(nullptr);
  // Longer than the two-second delay, so a second win scheduled by the late report would have run
  // by now.
  Seconds(3.0);
  EXPECT_EQ(CallsOf(kWin), 1);
}

// The wave list is empty and yet isEndGame stays false, so an empty list alone does not mean the
// level is over here. The wait of three seconds exceeds the win's delay and shows that nothing was
// scheduled quietly.
TEST_F(ManagerEmnemyTest, OnLevel18TheLastWaveGivesNoWinWhileTheBossLives) {
  Load("level18");
  Frames(1);
  ReportAllWaves();
  ReportWave();
  EXPECT_TRUE(Spawner().SumEmnemyAttack.empty());
  EXPECT_FALSE(Spawner().isEndGame);
  Seconds(3.0);
  EXPECT_EQ(CallsOf(kWin), 0);

  // The boss's death sets the flag and reports completion.
  Spawner().isdieboss = true;
  Spawner().CompleteAttack(Find("/Goblin11"));
  EXPECT_TRUE(Spawner().isEndGame);
  Seconds(1.9);
  EXPECT_EQ(CallsOf(kWin), 0);
  Seconds(0.2);
  EXPECT_EQ(CallsOf(kWin), 1);
}

// The reverse order of deaths. The boss's report finds a goblin still in the wave and changes
// nothing, but the flag stays set, so the wave's own last report is enough to end the level.
TEST_F(ManagerEmnemyTest, OnLevel18ABossKilledDuringTheLastWaveLetsThatWaveEndTheLevel) {
  Load("level18");
  Frames(1);
  ReportAllWaves();
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kWave4);
  Spawner().isdieboss = true;
  Spawner().CompleteAttack(Find("/Goblin11"));
  EXPECT_FALSE(Spawner().isEndGame);
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kWave4);
  ReportWave();
  EXPECT_TRUE(Spawner().isEndGame);
}

// The same steps as on level 18, on a level that also has a boss; isdieboss is still false when
// the level ends.
TEST_F(ManagerEmnemyTest, OnOtherLevelsTheWinComesWhileTheBossLives) {
  Load("level2");
  Frames(1);
  ReportAllWaves();
  ReportWave();
  EXPECT_TRUE(Spawner().isEndGame);
  EXPECT_FALSE(Spawner().isdieboss);
}

// --- The boss ---

TEST_F(ManagerEmnemyTest, TheBossEntersFortySecondsInTowardTheFourthLaneTargetWithLaneThree) {
  Load("level2");
  Frames(1);
  const glm::vec3 start(12.0f, -0.9f, -3.2f);
  EXPECT_TRUE(SamePlace(Spawner().poStartBoss, start));
  // Brackets the entrance at forty seconds: still inactive at about 39.9, active at about 40.1.
  Seconds(39.9);
  EXPECT_FALSE(Active("/Goblin11"));
  Seconds(0.2);
  ASSERT_TRUE(Active("/Goblin11"));
  GoblinControler& boss = Enemy("/Goblin11");
  // For the boss the target's number and the lane differ, T4 with lane 3, while a goblin of lane 3
  // walks to T3.
  EXPECT_TRUE(SamePlace(boss.target, Where("/Level/Targets/T4")));
  EXPECT_EQ(boss.indexhangsung, 3);
  EXPECT_TRUE(boss.startmove);
  Seconds(2.0);
  EXPECT_LT(Where("/Goblin11").x, start.x - 1.5f);
}

TEST_F(ManagerEmnemyTest, ASceneWithoutABossHasNothingToSendIn) {
  Load("level3");
  Frames(1);
  Seconds(41.0);
  EXPECT_FALSE(Spawner().boss);
  // The timed call still happens once and has to cope with there being no boss.
  EXPECT_EQ(CallsOf("ManagerEmnemy.SetBoss"), 1);
}

// --- The revive ---

TEST_F(ManagerEmnemyTest, AReviveRemovesTheWaveSilentlyAndSendsTheNextAtOnce) {
  Load("level2");
  Frames(1);
  const std::string goblin = "/Level/Waves/Demo1/Goblin1 (3)";
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kDemo1);

  // No frame runs between this call and the checks below, so the removal and the next wave both
  // have to happen inside it.
  Spawner().ContinueGameEmnemy();
  EXPECT_TRUE(Enemy(goblin).isdie);
  EXPECT_FALSE(Enemy(goblin).startmove);
  EXPECT_FALSE(Find(goblin)->Child(0)->ActiveSelf());
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kWave1);
  EXPECT_EQ(Spawner().indexup, 2);
  // The goblin is marked dead without a score, unlike a kill by the player.
  EXPECT_EQ(ManagerScore::Instance->scoreTarget, 0);
  // A gift member is only dropped from the wave.
  EXPECT_TRUE(Active("/Level/Waves/Demo1/GiftBoom"));

  // The goblin's object is switched off by now. That late step must not count as a report, or
  // Wave1 would have changed.
  Seconds(0.6);
  EXPECT_FALSE(Active(goblin));
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kWave1);
}

TEST_F(ManagerEmnemyTest, AReviveDuringTheLastWaveSchedulesTheWinAtOnce) {
  Load("level2");
  Frames(1);
  ReportAllWaves();
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kWave4);
  // There is no next wave to send, so the same call ends the level, and the win follows after its
  // usual two seconds.
  Spawner().ContinueGameEmnemy();
  EXPECT_TRUE(Enemy("/Level/Waves/Wave4/Goblin1 (6)").isdie);
  EXPECT_TRUE(Spawner().isEndGame);
  Seconds(2.1);
  EXPECT_EQ(CallsOf(kWin), 1);
}

TEST_F(ManagerEmnemyTest, AReviveSendsTheBossBackToWhereItEnteredAndSetsItWalkingAgain) {
  Load("level2");
  Frames(1);
  // The boss enters at forty seconds, which leaves it twenty to reach its target and begin its
  // attack.
  Seconds(60.0);
  ASSERT_TRUE(Active("/Goblin11"));
  GoblinControler& boss = Enemy("/Goblin11");
  ASSERT_FALSE(boss.startmove) << "the boss should stand attacking at its target by now";
  ASSERT_EQ(BodyState("/Goblin11"), "attack");

  Spawner().ContinueGameEmnemy();
  // Unlike the goblins of a wave, the boss is not killed by a revive: it is moved back at once and
  // keeps isdie false.
  EXPECT_TRUE(SamePlace(Where("/Goblin11"), Spawner().poStartBoss));
  EXPECT_TRUE(boss.startmove);
  EXPECT_FALSE(boss.isdie);
  // The body's state follows the flag only when a frame runs.
  Frames(1);
  EXPECT_EQ(BodyState("/Goblin11"), "walk");
}

// A revive must not bring the boss in early; it stays inactive at its starting place.
TEST_F(ManagerEmnemyTest, AReviveBeforeTheBossEntersLeavesItWaiting) {
  Load("level2");
  Frames(1);
  Spawner().ContinueGameEmnemy();
  EXPECT_FALSE(Active("/Goblin11"));
  EXPECT_TRUE(SamePlace(Where("/Goblin11"), Spawner().poStartBoss));
}

}  // namespace
}  // namespace lanekeep::test
