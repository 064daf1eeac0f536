// The enemy controller: its type number from the name, start-up and the walk to the target, the shield,
// the hat, the boss's call to walk on, and death and deactivation.
#include "game/enemies/GoblinControler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/GoblinControlerFixture.h"
#include "game/enemies/Mu.h"
#include "platform/Engine.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// --- Type numbers ---

struct NameCase {
  const char* name;
  const char* str;
  int type;
};

// Derives from EnemyTest directly, so the level8 set-up of the other suites here does not run: the
// number depends on the object's name alone and needs no scene.
class TypeNumberTest : public EnemyTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TypeNumberTest, TheTypeNumberIsReadFromTheName) {
  const NameCase& c = GetParam();
  auto object = engine.CreateObject(c.name);
  auto* enemy = object->AddComponent<GoblinControler>();
  // Called by hand with no frame run before it. Str ends up as the digits alone ("Goblin12 (4)"
  // gives "12"), or as the whole name when the type is 0. A three-digit number is not cut down to
  // two: "Goblin123" gives 0, not 12.
  enemy->GetIndexEmnemy();
  EXPECT_EQ(enemy->Str, c.str);
  EXPECT_EQ(enemy->TypeNumber(), c.type);
  // The content checker reads the same number from the name alone.
  EXPECT_EQ(GoblinControler::TypeNumberOf(c.name), c.type);
}

INSTANTIATE_TEST_SUITE_P(Names, TypeNumberTest,
                         ::testing::Values(NameCase{"Goblin1", "1", 1}, NameCase{"Goblin1 (3)", "1", 1},
                                           NameCase{"Goblin12", "12", 12}, NameCase{"Goblin12 (4)", "12", 12},
                                           NameCase{"Goblin15", "15", 15},
                                           // No type number after the prefix: no rules of any type apply.
                                           NameCase{"Goblin", "Goblin", 0},
                                           NameCase{"Goblin123", "Goblin123", 0}),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in a case name and
                           // needs each name to be unique. "Goblin1 (3)" becomes "Goblin13" here;
                           // adding "Goblin1 (2)" to the list would give "Goblin12" and clash with
                           // the real Goblin12 case.
                           std::string name;
                           // The cast below keeps isalnum defined where char is signed and a
                           // character is negative.
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

// --- Start-up and walk ---

TEST_F(GoblinControlerTest, StartUpTakesTheBodyAndBarAndShowsTheCoinValue) {
  GoblinControler& goblin = Send("/Enemies/Goblin1", 2, 2.0f);
  // Set before the first frame, because start-up is what records the starting health in damestart.
  // The value 130 differs from the 100 that the hat rule compares with.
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
  // The clock is read after the start frame, so the times below count from the enemy's start and
  // not from Send.
  const double t0 = engine.GetTime().time;
  Until(t0, 1.0);
  const float walked = glm::distance(start, Where("/Enemies/Goblin1"));
  // The tolerance is two frames of walking at 60 frames a second: 2 * 2 / 60, about 0.067 units.
  EXPECT_NEAR(walked, 2.0f, 2.0f * 2.0f / 60.0f);
  EXPECT_TRUE(goblin.startmove);
  EXPECT_EQ(BodyState("/Enemies/Goblin1"), "walk");

  // Seven seconds at speed 2 are enough for 14 units, so the target has to lie within that
  // distance of the enemy's place in the scene.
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
  // startmove alone does not tell whether an enemy is moving: SetSpeedStart zeroes the speed and
  // leaves the flag set.
  EXPECT_TRUE(goblin.startmove);
  EXPECT_FLOAT_EQ(goblin.speed, 0.0f);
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
  // At speed 0.1 the enemy covers about 1.3 units in the 13.1 seconds of the test. It is still on
  // its way when the shield comes down, so the expected state is "walk" and not "attack".
  GoblinControler& enemy = Send(path, 2, 0.1f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  if (c.freezeAt >= 0.0) {
    Until(t0, c.freezeAt);
    // Freeze sets the flags itself and schedules no thaw, so the enemy stays frozen to the end of
    // the test.
    Freeze(path);
  }
  Until(t0, 5.1);
  EXPECT_EQ(BodyState(path), c.at5);
  EXPECT_EQ(enemy.startmove, c.walking5);
  Until(t0, 8.1);
  EXPECT_EQ(BodyState(path), c.at8);
  EXPECT_EQ(enemy.startmove, c.walking8);
  // The raise at 13 fits a timer that starts again when the shield is lowered: 8 + 5. A fixed
  // five-second repeat would raise it at 10 and have it down again by now.
  Until(t0, 13.1);
  EXPECT_EQ(BodyState(path), c.at13);
}

// In the third case istulanh is still set at 13 seconds, so the next raise is refused although the
// enemy has been walking since 8.
INSTANTIATE_TEST_SUITE_P(
    Timing, ShieldTest,
    ::testing::Values(ShieldCase{"Unfrozen", -1.0, "bat khien", false, "walk", true, "bat khien"},
                      ShieldCase{"FrozenBeforeTheTimer", 1.0, "tulanh", false, "tulanh", false, "tulanh"},
                      // Lowering the shield does not look at the freeze: the enemy walks on, frozen or not.
                      ShieldCase{"FrozenWhileTheShieldIsUp", 6.0, "bat khien", false, "walk", true, "walk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoblinControlerTest, AShieldLoweredAtTheTargetGoesBackToTheAttack) {
  // Speed 20 brings the enemy to its target before 4 seconds, so the shield rises out of the
  // attack. Lowering it then has to pick the attack again and leave startmove false.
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
  // Send overwrites the speed, so the enemy's own speed is passed back in. The expected speeds
  // build on the scene's values.
  GoblinControler& enemy = Send(path, 2, Enemy(path).speed);
  Frames(1);
  enemy.dameGoblin = c.health;
  enemy.SetMu();
  enemy.SetMu();  // a second shotgun contact changes nothing more
  EXPECT_EQ(enemy.ismu, c.hatOff);
  EXPECT_FLOAT_EQ(enemy.speed, c.speed);
  EXPECT_FLOAT_EQ(enemy.anim->Speed(), c.animSpeed);
  // An enemy without a hat has no such child; for it only the unchanged flag and speeds are
  // checked.
  if (lk::Object* hat = Find(path + "/Hat")) {
    EXPECT_EQ(hat->GetComponent<Mu>()->rotate, c.hatOff);
  }
}

// The limit is strict: 99 health loses the hat, 100 keeps it. Only the Goblin4 case also changes
// pace, from 0.5 to 0.8, with its body animation at double speed.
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
  // Puts the body in a state other than "walk" while startmove stays true. If bossContinue
  // triggered the walk here, the state would change within the two frames that follow.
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
  // Moved 3 units off its target so that there is a way to walk: 1.5 seconds at speed 2, within
  // the 2 seconds allowed below.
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
  // The two waits, 0.45 and then 0.1, put the checks on either side of the half second.
  Seconds(0.45);
  EXPECT_TRUE(Find("/Enemies/Goblin1")->ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(Find("/Enemies/Goblin1")->ActiveSelf());
}

TEST_F(GoblinControlerTest, DeactivationCancelsTheShieldAndGunTimers) {
  GoblinControler& shield = Send("/Enemies/Goblin5", 2, 0.1f);
  GoblinControler& gun = Send("/Enemies/Goblin12", 2, 0.0f);
  Frames(1);
  // Both timers must be pending first, or the checks after Hide would pass without proving
  // anything. Timers are looked up by method name, so renaming a method means changing these
  // strings too.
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
  // The first shot is due at 5 and the removal at about 5.3. At 5.2 the enemy is still active, so
  // it is the death and not the deactivation that holds the shot back.
  Until(t0, 4.8);
  enemy.DeathEmnemy();
  Until(t0, 5.2);
  EXPECT_FALSE(Shell(1).ActiveSelf());
}

TEST_F(GoblinControlerTest, ADeadShieldEnemyDoesNotWalkOnWhenItsShieldWouldBeLowered) {
  GoblinControler& enemy = Send("/Enemies/Goblin5", 2, 0.1f);
  Frames(1);
  const double t0 = engine.GetTime().time;
  // The shield went up at 5 and is due down at 8, so the death falls between the two. Lowering
  // sets startmove again, which would show at 8.4 if it still ran on the dead enemy.
  Until(t0, 6.0);
  ASSERT_EQ(BodyState("/Enemies/Goblin5"), "bat khien");
  enemy.DeathEmnemy();
  Until(t0, 8.4);
  EXPECT_FALSE(enemy.startmove);
}

}  // namespace
}  // namespace lanekeep::test
