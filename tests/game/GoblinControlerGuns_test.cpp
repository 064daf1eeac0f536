// The gun enemies' controller: each type's row, stand points, shell pool and targets, the cadence of each
// type, the one shell in flight, and what stops a gun enemy firing.
#include "game/enemies/GoblinControler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/GoblinControlerFixture.h"
#include "game/enemies/GunSung.h"
#include "platform/Engine.h"

namespace lanekeep::test {
namespace {

// --- Rows of the gun enemies ---

struct RowCase {
  const char* enemy;
  const char* rows;  // the row names of lanes 1 to 5 ("GunRow"), or null for designer values
};

class GunRowsTest : public GoblinControlerTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(GunRowsTest, GunTypesTakeTheirRowSetShellPoolAndTargets) {
  const RowCase& c = GetParam();
  const std::string path = std::string("/Enemies/") + c.enemy;
  GoblinControler& enemy = Send(path, 2, 0.0f);
  Frames(1);
  const lk::Ref<lk::Object>* rows[] = {&enemy.TrsN1, &enemy.TrsN2, &enemy.TrsN3, &enemy.TrsN4, &enemy.TrsN5};
  if (!c.rows) {
    for (const auto* row : rows)
      EXPECT_FALSE(*row);
    EXPECT_FALSE(enemy.TrsBullet);
    EXPECT_TRUE(enemy.TrsN2Sum.empty());
    EXPECT_TRUE(enemy.TrsBulletSum.empty());
    return;
  }
  for (int lane = 1; lane <= 5; ++lane)
    EXPECT_EQ(rows[lane - 1]->Get(), Find("/RowHolder/Rows/" + std::string(c.rows) + std::to_string(lane)));
  EXPECT_EQ(enemy.TrsBullet.Get(), Find("/RowHolder/Shells"));
  EXPECT_EQ(enemy.TrsBulletTarget.Get(), Find("/RowHolder/Rows/ShellTargets"));
  EXPECT_EQ(Names(enemy.TrsN2Sum), (std::vector<std::string>{"S1", "S2", "S3", "S4", "S5"}));
  EXPECT_EQ(Names(enemy.TrsBulletSum), (std::vector<std::string>{"Shell1", "Shell2"}));
  EXPECT_EQ(Names(enemy.TrsBulletTargetSum), (std::vector<std::string>{"Aim1", "Aim2", "Aim3"}));

  // The first SetSung (at start) picks a stand point of its lane's row at the enemy's own depth.
  const glm::vec3 row = Find("/RowHolder/Rows/" + std::string(c.rows) + "2")->GetTransform().Position();
  EXPECT_FLOAT_EQ(enemy.target.y, row.y);
  EXPECT_FLOAT_EQ(enemy.target.z, Where(path).z);
  const float along = enemy.target.x - row.x;
  EXPECT_FLOAT_EQ(along, std::round(along));
  EXPECT_GE(along, 1.0f);
  EXPECT_LE(along, 5.0f);
  EXPECT_TRUE(enemy.isgun);
}

INSTANTIATE_TEST_SUITE_P(Types, GunRowsTest,
                         ::testing::Values(RowCase{"Goblin12", "GunRow"}, RowCase{"Goblin15", "EliteRow"},
                                           RowCase{"Goblin1", nullptr}, RowCase{"Goblin5", nullptr}),
                         [](const auto& info) { return std::string(info.param.enemy); });

// --- Gun cadence and the one shell in flight ---

struct CadenceCase {
  const char* enemy;
  std::vector<double> fires;  // seconds after start at which a shell leaves
};

class GunCadenceTest : public GoblinControlerTest, public ::testing::WithParamInterface<CadenceCase> {};

// The enemy never reaches a stand point (speed 0), so only the 5-second timer calls SetSung. Each shell is
// put back at once, as its explosion would.
TEST_P(GunCadenceTest, ShellsLeaveAtTheCadenceOfTheType) {
  const CadenceCase& c = GetParam();
  const std::string path = std::string("/Enemies/") + c.enemy;
  Send(path, 2, 0.0f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  const glm::vec3 aim1 = Find("/RowHolder/Rows/ShellTargets/Aim1")->GetTransform().Position();
  const glm::vec3 aim2 = Find("/RowHolder/Rows/ShellTargets/Aim2")->GetTransform().Position();
  std::vector<double> fires;
  while (engine.GetTime().time < t0 + 42.0) {
    Frames(1);
    if (!Shell(1).ActiveSelf()) continue;
    fires.push_back(engine.GetTime().time - t0);
    GunSung* flight = Shell(1).GetComponent<GunSung>();
    EXPECT_TRUE(flight->ismove);
    // The last shell target is never chosen.
    EXPECT_TRUE(SamePlace(flight->pointTarget, aim1) || SamePlace(flight->pointTarget, aim2));
    EXPECT_TRUE(SamePlace(Shell(1).GetTransform().Position(), Muzzle(path)));
    EXPECT_EQ(BodyState(path), "attack");
    EXPECT_FALSE(Shell(2).ActiveSelf());
    Shell(1).Hide();
  }
  ASSERT_EQ(fires.size(), c.fires.size());
  for (std::size_t i = 0; i < fires.size(); ++i)
    EXPECT_NEAR(fires[i], c.fires[i], 0.05) << "shell " << i;
}

INSTANTIATE_TEST_SUITE_P(Types, GunCadenceTest,
                         ::testing::Values(CadenceCase{"Goblin12", {5, 10, 15, 20, 25, 30, 35, 40}},
                                           CadenceCase{"Goblin15", {20, 40}}),
                         [](const auto& info) { return std::string(info.param.enemy); });

TEST_F(GoblinControlerTest, AType12FiresAtItsFirstArrivalAtAStandPoint) {
  GoblinControler& enemy = Send("/Enemies/Goblin12", 2, 20.0f);
  Frames(1);
  EXPECT_FALSE(Shell(1).ActiveSelf());
  Seconds(1.0);
  EXPECT_TRUE(Shell(1).ActiveSelf());
  // It walks on between stand points.
  EXPECT_TRUE(enemy.startmove);
}

TEST_F(GoblinControlerTest, WhileAShellFliesASecondGunEnemyFiresNothingButStillPlaysItsAttack) {
  const std::string a = "/Enemies/Goblin12";
  const std::string b = "/Enemies/Goblin12 (2)";
  Send(a, 2, 0.0f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  Until(t0, 2.5);
  Send(b, 3, 0.0f);
  Until(t0, 5.1);
  ASSERT_TRUE(Shell(1).ActiveSelf());
  // The shell is on its way from A's muzzle to the target A drew (shells fly since they were completed).
  const GunSung& flight = *Shell(1).GetComponent<GunSung>();
  EXPECT_TRUE(flight.ismove);
  const glm::vec3 aim = flight.pointTarget;

  Until(t0, 7.4);
  EXPECT_EQ(BodyState(b), "walk");
  ASSERT_TRUE(flight.ismove) << "A's shell is still in flight when B's turn to fire comes";
  Until(t0, 7.7);
  EXPECT_EQ(BodyState(b), "attack");
  // B took no shell: shell 1 was never sent again from B's muzzle, and the second shell stayed home.
  EXPECT_FALSE(SamePlace(Shell(1).GetTransform().Position(), Muzzle(b)));
  EXPECT_TRUE(SamePlace(flight.pointTarget, aim));
  EXPECT_FALSE(Shell(2).ActiveSelf());
}

TEST_F(GoblinControlerTest, WithoutShellTargetsNoShellLeaves) {
  GoblinControler& enemy = Send("/Enemies/Goblin12", 2, 0.0f);
  Frames(1);
  enemy.TrsBulletTargetSum.clear();
  enemy.SetBulletSung();
  EXPECT_FALSE(Shell(1).ActiveSelf());
}

TEST_F(GoblinControlerTest, ARowWithTooFewStandPointsIsReportedOnceAndLeavesTheTarget) {
  GoblinControler& enemy = Send("/Enemies/Goblin12", 2, 0.0f);
  Frames(1);
  enemy.TrsN2Sum.clear();
  const glm::vec3 target = enemy.target;
  Seconds(11.0);
  EXPECT_TRUE(SamePlace(enemy.target, target));
  const auto& lines = log.Captured();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("/Enemies/Goblin12: TrsN2Sum") != l.npos; }),
      1);
}

TEST_F(GoblinControlerTest, AFrozenGunEnemyNeitherPicksAStandPointNorFires) {
  GoblinControler& enemy = Send("/Enemies/Goblin12", 2, 0.0f);
  Frames(1);
  const glm::vec3 target = enemy.target;
  Freeze("/Enemies/Goblin12");
  Seconds(11.0);
  EXPECT_FALSE(Shell(1).ActiveSelf());
  EXPECT_TRUE(SamePlace(enemy.target, target));
}

}  // namespace
}  // namespace lanekeep::test
