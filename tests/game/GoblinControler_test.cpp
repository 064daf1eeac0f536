#include "game/enemies/GoblinControler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/Mu.h"
#include "platform/Engine.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// The gear scene: no waves; the tests send the enemies out themselves.
class GoblinControlerTest : public EnemyTest {
 protected:
  void SetUp() override {
    Load("level8");
    Frames(1);
  }

  // What the spawner does: the target of the lane, then activation.
  GoblinControler& Send(const std::string& path, int lane, float speed) {
    GoblinControler& enemy = Enemy(path);
    enemy.speed = speed;
    enemy.SetTarget(Where("/Targets/T" + std::to_string(lane)), lane);
    Find(path)->Show();
    return enemy;
  }
  // What a freezer blast does to the walk and the body.
  void Freeze(const std::string& path) {
    GoblinControler& enemy = Enemy(path);
    enemy.istulanh = true;
    enemy.startmove = false;
    enemy.anim->SetTrigger("tulanh");
  }
  glm::vec3 Where(const std::string& path) const { return Find(path)->GetTransform().Position(); }
  lk::Object& Shell(int n) const { return *Find("/RowHolder/Shells/Shell" + std::to_string(n)); }
  glm::vec3 Muzzle(const std::string& path) const { return Find(path)->Child(6)->GetTransform().Position(); }
  // Runs until `seconds` after `start` (game time).
  void Until(double start, double seconds) { Seconds(start + seconds - engine.GetTime().time); }
};

// --- Type numbers ---

struct NameCase {
  const char* name;
  const char* str;
  int type;
};

class TypeNumberTest : public EnemyTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TypeNumberTest, TheTypeNumberIsReadFromTheName) {
  const NameCase& c = GetParam();
  auto object = engine.CreateObject(c.name);
  auto* enemy = object->AddComponent<GoblinControler>();
  enemy->GetIndexEmnemy();
  EXPECT_EQ(enemy->Str, c.str);
  EXPECT_EQ(enemy->TypeNumber(), c.type);
}

INSTANTIATE_TEST_SUITE_P(Names, TypeNumberTest,
                         ::testing::Values(NameCase{"Goblin1", "1", 1}, NameCase{"Goblin1 (3)", "1", 1},
                                           NameCase{"Goblin12", "12", 12}, NameCase{"Goblin12 (4)", "12", 12},
                                           NameCase{"Goblin15", "15", 15},
                                           // No type number after the prefix: no rules of any type apply.
                                           NameCase{"Goblin", "Goblin", 0},
                                           NameCase{"Goblin123", "Goblin123", 0}),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

// --- Start-up and walk ---

TEST_F(GoblinControlerTest, StartUpTakesTheBodyAndBarAndShowsTheCoinValue) {
  GoblinControler& goblin = Send("/Enemies/Goblin1", 2, 2.0f);
  goblin.dameGoblin = 130.0f;
  Frames(1);
  EXPECT_EQ(goblin.anim.Get(), Find("/Enemies/Goblin1/Body")->GetComponent<lk::Animator>());
  EXPECT_EQ(goblin.animBar.Get(), Find("/Enemies/Goblin1/Bar")->GetComponent<lk::Animator>());
  ASSERT_TRUE(goblin.flyTextEmnemy);
  EXPECT_EQ(goblin.flyTextEmnemy.Get(), Find("/Enemies/Goblin1/Bar/Coin")->GetComponent<lk::UiText>());
  EXPECT_EQ(goblin.flyTextEmnemy->Text(), "2");
  EXPECT_FLOAT_EQ(goblin.damestart, 130.0f);
  EXPECT_EQ(goblin.Str, "1");
  EXPECT_EQ(goblin.ManagerOnj.Get(), Find("/RowHolder"));
}

TEST_F(GoblinControlerTest, AGoblinWalksAtItsSpeedToItsTargetAndAttacksThere) {
  const glm::vec3 start = Where("/Enemies/Goblin1");
  GoblinControler& goblin = Send("/Enemies/Goblin1", 2, 2.0f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  Until(t0, 1.0);
  const float walked = glm::distance(start, Where("/Enemies/Goblin1"));
  EXPECT_NEAR(walked, 2.0f, 2.0f * 2.0f / 60.0f);
  EXPECT_TRUE(goblin.startmove);
  EXPECT_EQ(BodyState("/Enemies/Goblin1"), "walk");

  Until(t0, 7.0);
  EXPECT_TRUE(SamePlace(Where("/Enemies/Goblin1"), Where("/Targets/T2")));
  EXPECT_FALSE(goblin.startmove);
  EXPECT_EQ(BodyState("/Enemies/Goblin1"), "attack");
}

TEST_F(GoblinControlerTest, SetSpeedStartStopsTheEnemyWhereItStandsStillCountedAsWalking) {
  GoblinControler& goblin = Send("/Enemies/Goblin1", 2, 2.0f);
  Seconds(0.5);
  goblin.SetSpeedStart();
  const glm::vec3 stopped = Where("/Enemies/Goblin1");
  Seconds(2.0);
  EXPECT_TRUE(SamePlace(Where("/Enemies/Goblin1"), stopped));
  EXPECT_TRUE(goblin.startmove);
  EXPECT_FLOAT_EQ(goblin.speed, 0.0f);
}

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

// --- The shield ---

struct ShieldCase {
  const char* name;
  double freezeAt;  // seconds after start, or < 0 for never
  const char* at5;  // body state and walk just after the shield timer
  bool walking5;
  const char* at8;  // ... just after the shield would be lowered
  bool walking8;
  const char* at13;  // ... just after the next shield timer
};

class ShieldTest : public GoblinControlerTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldTest, TheShieldRisesAfterFiveSecondsForThreeUnlessFrozen) {
  const ShieldCase& c = GetParam();
  const std::string path = "/Enemies/Goblin5";
  GoblinControler& enemy = Send(path, 2, 0.1f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  if (c.freezeAt >= 0.0) {
    Until(t0, c.freezeAt);
    Freeze(path);
  }
  Until(t0, 5.1);
  EXPECT_EQ(BodyState(path), c.at5);
  EXPECT_EQ(enemy.startmove, c.walking5);
  Until(t0, 8.1);
  EXPECT_EQ(BodyState(path), c.at8);
  EXPECT_EQ(enemy.startmove, c.walking8);
  Until(t0, 13.1);
  EXPECT_EQ(BodyState(path), c.at13);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, ShieldTest,
    ::testing::Values(ShieldCase{"Unfrozen", -1.0, "bat khien", false, "walk", true, "bat khien"},
                      ShieldCase{"FrozenBeforeTheTimer", 1.0, "tulanh", false, "tulanh", false, "tulanh"},
                      // Lowering the shield does not look at the freeze: the enemy walks on, frozen or not.
                      ShieldCase{"FrozenWhileTheShieldIsUp", 6.0, "bat khien", false, "walk", true, "walk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoblinControlerTest, AShieldLoweredAtTheTargetGoesBackToTheAttack) {
  GoblinControler& enemy = Send("/Enemies/Goblin5", 2, 20.0f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  Until(t0, 4.0);
  ASSERT_EQ(BodyState("/Enemies/Goblin5"), "attack");
  Until(t0, 5.1);
  EXPECT_EQ(BodyState("/Enemies/Goblin5"), "bat khien");
  Until(t0, 8.1);
  EXPECT_EQ(BodyState("/Enemies/Goblin5"), "attack");
  EXPECT_FALSE(enemy.startmove);
}

// --- The hat ---

struct HatCase {
  const char* name;
  const char* enemy;
  float health;
  bool hatOff;
  float speed;      // after
  float animSpeed;  // of the body, after
};

class HatTest : public GoblinControlerTest, public ::testing::WithParamInterface<HatCase> {};

TEST_P(HatTest, TheHatFliesOffOnceTheEnemyIsHurt) {
  const HatCase& c = GetParam();
  const std::string path = std::string("/Enemies/") + c.enemy;
  GoblinControler& enemy = Send(path, 2, Enemy(path).speed);
  Frames(1);
  enemy.dameGoblin = c.health;
  enemy.SetMu();
  enemy.SetMu();  // a second shotgun contact changes nothing more
  EXPECT_EQ(enemy.ismu, c.hatOff);
  EXPECT_FLOAT_EQ(enemy.speed, c.speed);
  EXPECT_FLOAT_EQ(enemy.anim->Speed(), c.animSpeed);
  if (lk::Object* hat = Find(path + "/Hat")) {
    EXPECT_EQ(hat->GetComponent<Mu>()->rotate, c.hatOff);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HatTest,
    ::testing::Values(HatCase{"HatEnemyHurtSpeedsUp", "Goblin4", 99.0f, true, 0.8f, 2.0f},
                      HatCase{"HatEnemyUnhurtKeepsIt", "Goblin4", 100.0f, false, 0.5f, 1.0f},
                      HatCase{"HatEnemyWithMoreHealthKeepsIt", "Goblin4", 140.0f, false, 0.5f, 1.0f},
                      HatCase{"NoHatNoChange", "Goblin4 (2)", 40.0f, false, 0.5f, 1.0f},
                      HatCase{"OtherEnemiesLoseTheHatOnly", "Goblin1", 40.0f, true, 2.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- bossContinue ---

TEST_F(GoblinControlerTest, BossContinueOnAWalkingEnemyDoesNothing) {
  GoblinControler& enemy = Send("/Enemies/Goblin1", 2, 0.5f);
  Frames(1);
  enemy.anim->SetTrigger("khien");
  Frames(1);
  ASSERT_EQ(BodyState("/Enemies/Goblin1"), "bat khien");
  enemy.bossContinue();
  Frames(2);
  EXPECT_EQ(BodyState("/Enemies/Goblin1"), "bat khien");
  EXPECT_TRUE(enemy.startmove);
}

TEST_F(GoblinControlerTest, BossContinueSetsAStoppedEnemyWalking) {
  GoblinControler& enemy = Send("/Enemies/Goblin1", 2, 2.0f);
  Seconds(8.0);
  ASSERT_EQ(BodyState("/Enemies/Goblin1"), "attack");
  enemy.GetTransform().SetPosition(Where("/Targets/T2") + glm::vec3(3.0f, 0.0f, 0.0f));
  enemy.bossContinue();
  EXPECT_TRUE(enemy.startmove);
  Frames(1);
  EXPECT_EQ(BodyState("/Enemies/Goblin1"), "walk");
  Seconds(2.0);
  EXPECT_TRUE(SamePlace(Where("/Enemies/Goblin1"), Where("/Targets/T2")));
}

// --- Death and deactivation ---

TEST_F(GoblinControlerTest, TheSilentDeathHidesTheBodyAtOnceAndTheEnemyHalfASecondLater) {
  GoblinControler& enemy = Send("/Enemies/Goblin1", 2, 2.0f);
  Seconds(1.0);
  enemy.DeathEmnemy();
  EXPECT_TRUE(enemy.isdie);
  EXPECT_FALSE(enemy.startmove);
  EXPECT_FALSE(Find("/Enemies/Goblin1/Body")->ActiveSelf());
  EXPECT_TRUE(Find("/Enemies/Goblin1")->ActiveSelf());
  Seconds(0.45);
  EXPECT_TRUE(Find("/Enemies/Goblin1")->ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(Find("/Enemies/Goblin1")->ActiveSelf());
}

TEST_F(GoblinControlerTest, DeactivationCancelsTheShieldAndGunTimers) {
  GoblinControler& shield = Send("/Enemies/Goblin5", 2, 0.1f);
  GoblinControler& gun = Send("/Enemies/Goblin12", 2, 0.0f);
  Frames(1);
  ASSERT_TRUE(shield.IsInvoking("SetKhien"));
  ASSERT_TRUE(gun.IsInvoking("SetSung"));
  Find("/Enemies/Goblin5")->Hide();
  Find("/Enemies/Goblin12")->Hide();
  EXPECT_FALSE(shield.IsInvoking("SetKhien"));
  EXPECT_FALSE(gun.IsInvoking("SetSung"));
}

TEST_F(GoblinControlerTest, ADeadGunEnemyFiresNothingBeforeItIsRemoved) {
  GoblinControler& enemy = Send("/Enemies/Goblin12", 2, 0.0f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  Until(t0, 4.8);
  enemy.DeathEmnemy();
  Until(t0, 5.2);
  EXPECT_FALSE(Shell(1).ActiveSelf());
}

TEST_F(GoblinControlerTest, ADeadShieldEnemyDoesNotWalkOnWhenItsShieldWouldBeLowered) {
  GoblinControler& enemy = Send("/Enemies/Goblin5", 2, 0.1f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  Until(t0, 6.0);
  ASSERT_EQ(BodyState("/Enemies/Goblin5"), "bat khien");
  enemy.DeathEmnemy();
  Until(t0, 8.4);
  EXPECT_FALSE(enemy.startmove);
}

}  // namespace
}  // namespace lanekeep::test
