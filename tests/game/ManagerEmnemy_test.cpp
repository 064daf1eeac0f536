// The spawner's waves on the fixture layout: one after another as each is reported, the progress bar and
// marker, spawn points drawn and given back, lanes and depths, demonstration waves, the levels that send
// nothing at start, and reports from outside the wave.
#include "game/enemies/ManagerEmnemy.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/ManagerEmnemyFixture.h"
#include "game/arsenal/Shot.h"
#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "platform/Engine.h"
#include "platform/Settings.h"

namespace lanekeep::test {
namespace {

// --- Waves ---

TEST_F(ManagerEmnemyTest, WavesComeOneAfterAnotherEachOnceTheLastIsReported) {
  Load("level2");
  Frames(1);
  const std::vector<Names_t> waves = {kDemo1, kWave1, kWave2, kWave3, kWave4};
  // Each round checks the wave on the field and then reports it. The last report brings the next
  // wave within the same call, so no frame is needed between rounds.
  for (std::size_t i = 0; i < waves.size(); ++i) {
    SCOPED_TRACE("wave " + std::to_string(i));
    EXPECT_EQ(Names(Spawner().SumEmnemyAttack), waves[i]);
    for (const auto& member : Spawner().SumEmnemyAttack)
      EXPECT_TRUE(member->ActiveSelf()) << member->Name();
    EXPECT_EQ(Spawner().indexup, static_cast<int>(i) + 1);
    EXPECT_EQ(Spawner().indexcountspawn, static_cast<int>(waves.size() - i - 1));
    // The marker's goal moves one fifth of the run per wave: 1.2 after the first, 2.4 after the
    // second, and the full 6.0 with the fifth.
    EXPECT_FLOAT_EQ(Bars().Xdistamce, kMarkerRun / 5.0f * static_cast<float>(i + 1));
    EXPECT_FALSE(Spawner().isEndGame);

    // Every member but the last leaves the wave without bringing the next one.
    const std::vector<lk::Ref<lk::Object>> wave = Spawner().SumEmnemyAttack;
    // Walks over a copy, because each report takes its member out of SumEmnemyAttack. For a wave
    // of one, such as Wave4, the loop does not run and only the final report counts.
    for (std::size_t m = 0; m + 1 < wave.size(); ++m) {
      Spawner().CompleteAttack(wave[m].Get());
      EXPECT_EQ(Spawner().indexup, static_cast<int>(i) + 1);
    }
    Spawner().CompleteAttack(wave.back().Get());
  }
  EXPECT_TRUE(Spawner().SumEmnemyAttack.empty());
  EXPECT_TRUE(Spawner().SumEmnemyChanger.empty());
  EXPECT_TRUE(Spawner().isEndGame);
}

// The bar is sized from the number of waves, not of enemies: five waves over a run of 6.0 give a
// step of 1.2.
TEST_F(ManagerEmnemyTest, LevelStartPreparesTheBarForEveryWaveAndStartsTheMarker) {
  Load("level2");
  Frames(1);
  EXPECT_EQ(Spawner().nameLv, "2");
  EXPECT_EQ(Spawner().LevelNumber(), 2);
  EXPECT_EQ(Names(Spawner().SumEmnemy), (Names_t{"Demo1", "Wave1", "Wave2", "Wave3", "Wave4"}));
  EXPECT_FLOAT_EQ(Bars().count, 5.0f);
  EXPECT_FLOAT_EQ(Bars().XdistamceStart, kMarkerRun / 5.0f);
  EXPECT_TRUE(Bars().ismove);
  // Holds the members still waiting. The first wave is already on the field, so its two have left
  // the ten.
  EXPECT_EQ(static_cast<int>(Spawner().SumEmnemyChanger.size()), kMembers - kDemoMembers);
  // The hints belong to the tutorial only.
  EXPECT_FALSE(Active("/Level/Hints/Tap"));
  EXPECT_FALSE(Active("/Level/Hints/Arrow"));
}

TEST_F(ManagerEmnemyTest, GiftMembersAppearWhereLaidOutAndTakeNoSpawnPoint) {
  Load("level2");
  Frames(1);
  EXPECT_TRUE(SamePlace(Where("/Level/Waves/Demo1/GiftBoom"), glm::vec3(3.0f, 0.0f, 0.0f)));
  // Two members are out, but only the goblin has drawn a point.
  EXPECT_EQ(Spawner().Pointed.size(), 1u);

  // Three reports finish Demo1, Wave1 and Wave2, which brings Wave3, a wave made of gifts only.
  // With nobody drawing, all six points are back in the free list.
  ReportWave();
  ReportWave();
  ReportWave();
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kWave3);
  EXPECT_TRUE(Spawner().Pointed.empty());
  EXPECT_EQ(Spawner().PointRandom.size(), 6u);
  EXPECT_TRUE(Active("/Level/Waves/Wave3/GiftFire"));

  // Gifts hold up the wave just as goblins do: the next one comes only after both are reported.
  Spawner().CompleteAttack(Find("/Level/Waves/Wave3/GiftFire"));
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), (Names_t{"GiftGun2"}));
  Spawner().CompleteAttack(Find("/Level/Waves/Wave3/GiftGun2"));
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kWave4);
}

// The points of the last wave go back to the end of the free list, in the order they were taken, before the
// next wave draws.
TEST_F(ManagerEmnemyTest, TheSpawnPointsOfAWaveComeBackAtTheEndBeforeTheNextDraws) {
  Load("level2");
  Frames(1);
  ReportWave();
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kWave1);
  ASSERT_EQ(Spawner().Pointed.size(), 2u);
  // Builds the list the next wave should draw from: the four free points, then the two in use, in
  // the order they were taken.
  Names_t expectedFree = Names(Spawner().PointRandom);
  for (const std::string& taken : Names(Spawner().Pointed))
    expectedFree.push_back(taken);

  ReportWave();
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kWave2);
  const Names_t free = Names(Spawner().PointRandom);
  const Names_t taken = Names(Spawner().Pointed);
  ASSERT_EQ(taken.size(), 2u);
  ASSERT_EQ(free.size(), 4u);
  // What is left keeps the order of the free list with the given-back points at its end.
  Names_t left = expectedFree;
  // Erasing the drawn points from the six keeps the order of the rest. Comparing with that order,
  // and not just the same names, is what shows that returned points go to the end.
  for (const std::string& name : taken)
    left.erase(std::find(left.begin(), left.end(), name));
  EXPECT_EQ(free, left);
  // The two goblins stand on the two points taken, in draw order.
  const glm::vec3 first = Point(taken[0]).GetTransform().Position();
  const glm::vec3 second = Point(taken[1]).GetTransform().Position();
  // Wave2 has a gift between its goblins, so the second goblin gets the second point and not the
  // third. Depth is not compared, as it comes from the lane and not from the point.
  EXPECT_FLOAT_EQ(Where("/Level/Waves/Wave2/Goblin1 (4)").x, first.x);
  EXPECT_FLOAT_EQ(Where("/Level/Waves/Wave2/Goblin1 (4)").y, first.y);
  EXPECT_FLOAT_EQ(Where("/Level/Waves/Wave2/Goblin1 (5)").x, second.x);
  EXPECT_FLOAT_EQ(Where("/Level/Waves/Wave2/Goblin1 (5)").y, second.y);
}

TEST_F(ManagerEmnemyTest, AWaveWithNobodyInItPassesAtOnce) {
  Load("level2");
  lk::Object* waves = Find("/Level/Waves");
  auto empty = engine.CreateObject("Empty");
  // Placed as the second child, between Demo1 and Wave1, and before the first frame, so that the
  // spawner finds it when it starts and reads the layout.
  empty->SetParent(waves, false, 1);
  Frames(1);
  ASSERT_EQ(Names(Spawner().SumEmnemyAttack), kDemo1);

  ReportWave();
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kWave1);
  // Demo1, the empty wave and Wave1 have all been counted. The empty one also moves the marker one
  // step; the distance is compared with the bar's own step, since there are now six waves to share
  // the run.
  EXPECT_EQ(Spawner().indexup, 3);
  EXPECT_FLOAT_EQ(Bars().Xdistamce, 3.0f * Bars().XdistamceStart);
}

// Each run notes the points in use per wave; the gift wave adds an empty list. Equal lists mean
// that the whole sequence of draws is repeated, not just the first one.
TEST_F(ManagerEmnemyTest, TheSameSeedSpawnsOnTheSamePoints) {
  auto run = [this] {
    Load("level2");
    // Seeded after loading but before the first frame, in which the first wave draws its point.
    engine.Rng().Seed(kSeed);
    Frames(1);
    std::vector<Names_t> points;
    // The guard ends the loop if the level never does; the count of five below then fails.
    for (int guard = 0; guard < 10 && !Spawner().isEndGame; ++guard) {
      points.push_back(Names(Spawner().Pointed));
      ReportWave();
    }
    return points;
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(first, second);
}

// --- Lanes and depths ---

struct LaneCase {
  // The first digit of the name is the lane and the second an order within it, so "P12" gives lane
  // 1 and order 2.
  const char* point;
  int lane;
};

class SpawnLaneTest : public ManagerEmnemyTest, public ::testing::WithParamInterface<LaneCase> {};

// Follows one goblin from its point to its target. It is checked twice: where it was placed, and
// ten seconds later, when it must have arrived, stopped and begun to attack.
TEST_P(SpawnLaneTest, AnEnemyTakesItsLanesDepthAndWalksToItsLaneTarget) {
  const LaneCase& c = GetParam();
  Load("level2");
  // With a single free point the draw has only one possible result. It must be set before the
  // first frame, when the first wave goes out.
  Spawner().PointRandom = {lk::MakeRef(&Point(c.point))};
  const std::string goblin = "/Level/Waves/Demo1/Goblin1 (3)";
  // Held for the first frame, so that it is seen where it was placed.
  const float speed = Enemy(goblin).speed;
  // A goblin with its normal speed could already have taken a step by the end of the frame that
  // places it. The speed is given back afterwards for the walk.
  Enemy(goblin).speed = 0.0f;
  Frames(1);
  Enemy(goblin).speed = speed;
  const glm::vec3 at = Point(c.point).GetTransform().Position();
  const glm::vec3 laneTarget = Where("/Level/Targets/T" + std::to_string(c.lane));
  EXPECT_EQ(Spawner().Str, std::string(1, c.point[1]));
  EXPECT_EQ(Spawner().StrOrder, std::string(1, c.point[2]));
  EXPECT_FLOAT_EQ(Where(goblin).x, at.x);
  EXPECT_FLOAT_EQ(Where(goblin).y, at.y);
  // The depth comes from the lane: lane 3 gives -3.2, lane 5 gives -5.2.
  EXPECT_FLOAT_EQ(Where(goblin).z, -(static_cast<float>(c.lane) + 0.2f));
  EXPECT_TRUE(SamePlace(Enemy(goblin).target, laneTarget));
  EXPECT_EQ(Enemy(goblin).indexhangsung, c.lane);
  EXPECT_TRUE(Enemy(goblin).startmove);

  Seconds(10.0);
  EXPECT_TRUE(SamePlace(Where(goblin), laneTarget));
  EXPECT_FALSE(Enemy(goblin).startmove);
  EXPECT_EQ(BodyState(goblin), "attack");
}

// Lane 1 appears with two points, to show that the second digit does not change the lane, depth or
// target.
INSTANTIATE_TEST_SUITE_P(Lanes, SpawnLaneTest,
                         ::testing::Values(LaneCase{"P11", 1}, LaneCase{"P12", 1}, LaneCase{"P21", 2},
                                           LaneCase{"P31", 3}, LaneCase{"P41", 4}, LaneCase{"P51", 5}),
                         [](const auto& info) { return std::string(info.param.point); });

struct StillCase {
  const char* point;
  bool malformed;  // the name breaks the layout contract and is reported
};

class SpawnOutsideLanesTest : public ManagerEmnemyTest, public ::testing::WithParamInterface<StillCase> {};

// Without a lane of one to five there is neither a lane depth nor a target, so the goblin stays
// exactly on its point, depth included, with startmove false. It still shows its "walk" state
// while standing.
TEST_P(SpawnOutsideLanesTest, AGoblinOutsideLanesOneToFiveStandsOnItsPoint) {
  const StillCase& c = GetParam();
  Load("level2");
  Spawner().PointRandom = {lk::MakeRef(&Point(c.point))};
  Frames(1);
  const std::string goblin = "/Level/Waves/Demo1/Goblin1 (3)";
  const glm::vec3 at = Point(c.point).GetTransform().Position();
  EXPECT_TRUE(SamePlace(Where(goblin), at));
  EXPECT_TRUE(Active(goblin));
  EXPECT_FALSE(Enemy(goblin).startmove);
  EXPECT_EQ(Enemy(goblin).indexhangsung, 0);

  Seconds(3.0);
  EXPECT_TRUE(SamePlace(Where(goblin), at));
  EXPECT_EQ(BodyState(goblin), "walk");
  // Compared as a yes or no, so the report must appear for a malformed name and must be absent for
  // a well-formed one.
  EXPECT_EQ(log.Contains("/Level/Points/" + std::string(c.point) + ": name"), c.malformed);
}

// P01, P61 and P91 are properly formed but name lanes outside the range. "P7" lacks its second
// digit and "PA1" has a letter for the lane; these two are reported.
INSTANTIATE_TEST_SUITE_P(Lanes, SpawnOutsideLanesTest,
                         ::testing::Values(StillCase{"P01", false}, StillCase{"P61", false},
                                           StillCase{"P91", false}, StillCase{"P7", true},
                                           StillCase{"PA1", true}),
                         [](const auto& info) { return std::string(info.param.point); });

// --- Demonstration waves ---

struct DemoCase {
  const char* name;
  const char* scene;
  // Settings written before the scene loads, so that they are in place when the spawner decides
  // about its demonstration waves.
  std::vector<std::pair<const char*, int>> stored;
  bool dropped;
};

class DemoWavesTest : public ManagerEmnemyTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoWavesTest, DemonstrationWavesGoOnlyWhenTheirLevelsItemIsOwned) {
  const DemoCase& c = GetParam();
  for (const auto& [key, value] : c.stored)
    settings.Write(key, value);
  Load(c.scene);
  Frames(1);
  const Names_t all = {"Demo1", "Wave1", "Wave2", "Wave3", "Wave4"};
  const Names_t rest = {"Wave1", "Wave2", "Wave3", "Wave4"};
  EXPECT_EQ(Names(Spawner().SumEmnemy), c.dropped ? rest : all);
  EXPECT_FLOAT_EQ(Bars().count, c.dropped ? 4.0f : 5.0f);
  // On most of these levels the first wave is already out, so the waiting members and those on the
  // field are added together. Dropping Demo1 must take its two members out as well: 10 - 2 = 8.
  const std::size_t queued = Spawner().SumEmnemyChanger.size() + Spawner().SumEmnemyAttack.size();
  EXPECT_EQ(static_cast<int>(queued), c.dropped ? kMembers - kDemoMembers : kMembers);
  // Checked only for a dropped wave: where it is kept, whether its goblin is already active
  // depends on the level, as level 1 sends nothing at the start.
  if (c.dropped) {
    EXPECT_FALSE(Active("/Level/Waves/Demo1/Goblin1 (3)"));
  }
}

// Each level looks at its own key: "boom" does nothing for level 3. The stored value must be
// exactly 1, since 2 keeps the wave, and owning every item still drops no more than the one wave.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DemoWavesTest,
    ::testing::Values(DemoCase{"Level1Bomb", "level1", {{"boom", 1}}, true},
                      DemoCase{"Level3Fire", "level3", {{"fire", 1}}, true},
                      DemoCase{"Level6Uzi", "level6", {{"gun2", 1}}, true},
                      DemoCase{"Level7Freezer", "level7", {{"tulanh", 1}}, true},
                      DemoCase{"Level13M16", "level13", {{"gun3", 1}}, true},
                      DemoCase{"Level13EveryItem",
                               "level13",
                               {{"boom", 1}, {"fire", 1}, {"gun2", 1}, {"tulanh", 1}, {"gun3", 1}},
                               true},
                      DemoCase{"Level1NothingOwned", "level1", {}, false},
                      DemoCase{"Level3AnotherLevelsItem", "level3", {{"boom", 1}}, false},
                      DemoCase{"Level7StoredTwo", "level7", {{"tulanh", 2}}, false},
                      DemoCase{"Level2HasNoDemonstration", "level2", {{"boom", 1}, {"fire", 1}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerEmnemyTest, AfterDroppingTheFirstWaveIsTheFirstRemainingOne) {
  settings.Write("fire", 1);
  Load("level3");
  Frames(1);
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kWave1);
  EXPECT_FALSE(Active("/Level/Waves/Demo1/Goblin1 (3)"));
  // Four waves remain after the drop and the first of them is out, so three are left to send.
  EXPECT_EQ(Spawner().indexcountspawn, 3);
}

// --- Level 1 and the UFO levels: nothing at start ---

TEST_F(ManagerEmnemyTest, TheTutorialShowsItsHintsAndSendsNoWave) {
  // Level 1 is the opposite of level 2 here: the hints are on, the marker stands still, and no
  // wave goes out by itself.
  Load("level1");
  Frames(2);
  EXPECT_TRUE(Active("/Level/Hints/Tap"));
  EXPECT_TRUE(Active("/Level/Hints/Arrow"));
  EXPECT_TRUE(Spawner().SumEmnemyAttack.empty());
  EXPECT_FALSE(Active("/Level/Waves/Demo1/Goblin1 (3)"));
  EXPECT_FALSE(Bars().ismove);
  EXPECT_EQ(Spawner().countObj, 3);
}

class UfoLevelTest : public ManagerEmnemyTest, public ::testing::WithParamInterface<const char*> {};

// On these levels the start prepares the waves but sends none: all five are still to come, and
// shots are held by isstoptouche. The call to SpawnEmnemy plays the UFO's part, and the first wave
// must be out when it returns.
TEST_P(UfoLevelTest, NothingSpawnsAndShotsAreStoppedUntilTheUfoSendsTheFirstWave) {
  Load(GetParam());
  Frames(2);
  EXPECT_TRUE(Shot::instance->isstoptouche);
  EXPECT_TRUE(Spawner().SumEmnemyAttack.empty());
  EXPECT_FALSE(Active("/Level/Waves/Demo1/Goblin1 (3)"));
  EXPECT_FALSE(Bars().ismove);
  EXPECT_EQ(Spawner().indexcountspawn, 5);
  EXPECT_FALSE(Active("/Level/Hints/Tap"));

  Spawner().SpawnEmnemy();
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kDemo1);
  EXPECT_TRUE(Active("/Level/Waves/Demo1/Goblin1 (3)"));
}

INSTANTIATE_TEST_SUITE_P(Levels, UfoLevelTest, ::testing::Values("level5", "level10"));

// The counterpart to the UFO levels: without it, a spawner that stopped shots on each level would
// go unnoticed.
TEST_F(ManagerEmnemyTest, APlainLevelLeavesShotsAlone) {
  Load("level2");
  Frames(2);
  EXPECT_FALSE(Shot::instance->isstoptouche);
}

// --- Reports from outside the wave ---

TEST_F(ManagerEmnemyTest, AReportFromANonMemberLeavesARunningWaveAlone) {
  Load("level2");
  Frames(1);
  // The boss is active in the level's story but not a member of the wave. Neither its report nor
  // one without an object may remove a member or bring the next wave early.
  Spawner().CompleteAttack(Find("/Goblin11"));
  Spawner().CompleteAttack(nullptr);
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), kDemo1);
  EXPECT_EQ(Spawner().indexup, 1);
}

TEST_F(ManagerEmnemyTest, TheSpawnerLetsGoOfItsInstanceWithItsScene) {
  Load("level2");
  Frames(1);
  ASSERT_NE(ManagerEmnemy::Instance, nullptr);
  // Instance is static and outlives the scene, so without being cleared it would still point at a
  // spawner that is gone.
  systems->Scenes().UnloadScene("level2");
  Frames(1);
  EXPECT_EQ(ManagerEmnemy::Instance, nullptr);
}

}  // namespace
}  // namespace lanekeep::test
