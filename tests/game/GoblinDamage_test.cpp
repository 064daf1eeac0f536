// Enemy damage and death on the real engine: every hit is a trigger contact with a blast of the player's
// tags, the damage values are those of a player without upgrades.
#include <gtest/gtest.h>

#include <vector>

#include "game/DamageFixture.h"

namespace lanekeep::test {
namespace {

// This goblin and the shield enemy start with 100 health, so one Uzi hit of 40 leaves 60 and the
// bar's fill is the health divided by 100.
constexpr const char* kGoblin = "/Waves/Wave1/Goblin1";
constexpr const char* kShield = "/Waves/Wave1/Goblin5";
constexpr const char* kBoss = "/Waves/Wave1/Goblin11";
constexpr const char* kStrong = "/Waves/Wave1/Goblin2";  // 200 health
constexpr const char* kWeak = "/Waves/Wave1/Goblin3";    // 10 health

class GoblinDamage : public DamageTest {
 protected:
  // Tests that need another level derive from DamageTest and load it themselves, as the last test
  // does.
  void SetUp() override { LoadLevel(2); }
};

struct FalloffCase {
  float distance;
  float health;
  float fill;
  const char* bar;
};

TEST_F(GoblinDamage, ShotgunDamageFallsOffWithDistance) {
  // Each row gives what one hit leaves of 100 health. At 0.7 the damage is 60 % of 70, which is
  // 42, so 58 remain and the bar stands at 0.58. At exactly 1.0 the reduced band has already
  // ended.
  const FalloffCase cases[] = {
      {0.3f, 30.0f, 0.3f, "hurt"},   // full 70 below 0.5
      {0.7f, 58.0f, 0.58f, "hurt"},  // 60 % below 1
      {1.0f, 100.0f, 1.0f, "idle"},  // touching, but too far to hurt
      {1.2f, 100.0f, 1.0f, "idle"},
  };
  for (const FalloffCase& c : cases) {
    SCOPED_TRACE(c.distance);
    // Loaded again for each row so that each hit meets an enemy with full health. The enemy is
    // looked up after the load and not kept from the row before.
    LoadLevel(2);
    HitAbove("Shotgun", kGoblin, c.distance);
    GoblinControler& g = Enemy(kGoblin);
    EXPECT_NEAR(g.dameGoblin, c.health, 1e-4);
    EXPECT_NEAR(BarFill(kGoblin), c.fill, 1e-4);
    // The distance is recorded even when the contact is too far away to hurt.
    EXPECT_NEAR(g.dist, c.distance, 1e-4);
    EXPECT_EQ(BarState(kGoblin), c.bar);
    // The hat goes with the first hit that leaves the enemy below 100.
    EXPECT_EQ(g.ismu, c.health < 100.0f);
    EXPECT_FALSE(g.isdie);
  }
}

TEST_F(GoblinDamage, ShotgunContactOutOfRangeStillKnocksTheHatOffAHurtEnemy) {
  HitAbove("Uzi", kGoblin, 0.0f);
  ASSERT_FLOAT_EQ(Enemy(kGoblin).dameGoblin, 60.0f);
  EXPECT_FALSE(Enemy(kGoblin).ismu) << "only the shotgun knocks the hat off";
  // At 1.2 the shot does no damage, yet the hat check still runs and finds the 60 health left by
  // the Uzi. The hat therefore depends on the health at the contact, not on this shot having hurt.
  HitAbove("Shotgun", kGoblin, 1.2f);
  EXPECT_FLOAT_EQ(Enemy(kGoblin).dameGoblin, 60.0f);
  EXPECT_TRUE(Enemy(kGoblin).ismu);
  EXPECT_EQ(State(std::string(kGoblin) + "/Hat"), "flying");
}

TEST_F(GoblinDamage, SecondCloseShotgunHitKillsWithEveryReward) {
  HitAbove("Shotgun", kGoblin, 0.3f);
  // Read before the killing hit, which hides the body; the death effect must appear at this place.
  const glm::vec3 centre = Centre(kGoblin);
  HitAbove("Shotgun", kGoblin, 0.3f);
  GoblinControler& g = Enemy(kGoblin);
  EXPECT_TRUE(g.isdie);
  EXPECT_FALSE(g.startmove);
  EXPECT_EQ(BarState(kGoblin), "flycoin");
  EXPECT_EQ(Coins(), 2);
  EXPECT_FALSE(InWave(kGoblin)) << "the kill reports completion";
  EXPECT_FALSE(Find(std::string(kGoblin) + "/Body")->ActiveSelf());
  // The first death takes the first effect of the pool. Later tests look at Ex1_2 to see whether a
  // second death was played.
  lk::Object* effect = Find("/Level/Effects/Pool1/Ex1_1");
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_TRUE(SamePlace(effect->GetTransform().Position(), centre));
  EXPECT_TRUE(Find(kGoblin)->ActiveSelf());
  Seconds(0.55);
  EXPECT_FALSE(Find(kGoblin)->ActiveSelf()) << "removed half a second after death";
}

TEST_F(GoblinDamage, RaisedShieldBlocksShotgunHitsAndTheHatButNotTheGuns) {
  // Brings the enemy below 100 first. Without this the hat would stay on at full health anyway,
  // and the check after the blocked shot would say nothing about the shield.
  HitAbove("Uzi", kShield, 0.0f);
  ASSERT_FLOAT_EQ(Enemy(kShield).dameGoblin, 60.0f);
  // Raised by hand instead of waiting for the five-second timer; the frame after it lets the body
  // change state.
  Enemy(kShield).SetKhien();
  Frames(1);
  ASSERT_EQ(BodyState(kShield), "bat khien");
  HitAbove("Shotgun", kShield, 0.3f);
  EXPECT_FLOAT_EQ(Enemy(kShield).dameGoblin, 60.0f);
  EXPECT_FALSE(Enemy(kShield).ismu) << "a blocked hit keeps the hat on";
  // The guns go through the shield: M16 takes 40 of the 60, and the bomb's 80 is more than the 20
  // that remain.
  HitAbove("M16", kShield, 0.0f);
  EXPECT_FLOAT_EQ(Enemy(kShield).dameGoblin, 20.0f);
  HitAbove("Bomb", kShield, 0.0f);
  EXPECT_TRUE(Enemy(kShield).isdie);
}

TEST_F(GoblinDamage, ShieldDownLetsTheShotgunThrough) {
  Enemy(kShield).SetKhien();
  Frames(1);
  // Lowering by hand sends the body back to its walk, and the full 70 of a close shot then gets
  // through: 100 - 70 = 30.
  Enemy(kShield).SetDisKhien();
  Frames(1);
  ASSERT_EQ(BodyState(kShield), "walk");
  HitAbove("Shotgun", kShield, 0.3f);
  EXPECT_FLOAT_EQ(Enemy(kShield).dameGoblin, 30.0f);
}

TEST_F(GoblinDamage, UziKillsOnTheThirdHitWithoutTheFlyingCoin) {
  const float expected[] = {60.0f, 20.0f};
  for (float health : expected) {
    HitAbove("Uzi", kGoblin, 0.0f);
    EXPECT_FLOAT_EQ(Enemy(kGoblin).dameGoblin, health);
    EXPECT_FALSE(Enemy(kGoblin).isdie);
    EXPECT_EQ(BarState(kGoblin), "hurt");
  }
  EXPECT_NEAR(BarFill(kGoblin), 0.2f, 1e-4);
  HitAbove("Uzi", kGoblin, 0.0f);
  EXPECT_TRUE(Enemy(kGoblin).isdie);
  // Health is not clamped at zero: 100, 60, 20, -20. Tests that compare the health after a death
  // rely on this.
  EXPECT_FLOAT_EQ(Enemy(kGoblin).dameGoblin, -20.0f);
  EXPECT_EQ(BarState(kGoblin), "hurt") << "a gun death lets no coin fly";
  EXPECT_EQ(Coins(), 2);
  EXPECT_FALSE(InWave(kGoblin));
  EXPECT_TRUE(Find("/Level/Effects/Pool1/Ex1_1")->ActiveSelf());
}

struct BombCase {
  float distance;
  float health;
  float fill;
};

// The bar shows the health left after a bomb as after any other hit: on a 200-health enemy a full 80 leaves
// 120 health and the bar at 0.6, not at the 0.2 a bar scaled by 100 would show (for the 1200-health boss such
// a bar emptied at the first upgraded bomb while five sixths of its health were left).
TEST_F(GoblinDamage, BombDamageFallsOffAndTheBarFollowsTheHealth) {
  // A full bomb takes 80 of the 200 health; from 0.5 on it takes 60 % of that, 48, which leaves
  // 152 and a bar of 152 / 200 = 0.76. The row at exactly 0.5 shows that the full damage ends
  // below that distance.
  const BombCase cases[] = {{0.3f, 120.0f, 0.6f}, {0.5f, 152.0f, 0.76f}, {0.9f, 152.0f, 0.76f}};
  for (const BombCase& c : cases) {
    SCOPED_TRACE(c.distance);
    LoadLevel(2);
    HitAbove("Bomb", kStrong, c.distance);
    EXPECT_NEAR(Enemy(kStrong).dameGoblin, c.health, 1e-4);
    EXPECT_NEAR(BarFill(kStrong), c.fill, 1e-4);
    EXPECT_EQ(BarState(kStrong), "hurt");
    EXPECT_FALSE(Enemy(kStrong).ismu) << "only the shotgun knocks the hat off";
  }
}

TEST_F(GoblinDamage, BombDeathPaysAndReportsWithoutTheFlyingCoin) {
  // One bomb leaves 20 of the 100 health, so the second one kills.
  HitAbove("Bomb", kGoblin, 0.0f);
  HitAbove("Bomb", kGoblin, 0.0f);
  EXPECT_TRUE(Enemy(kGoblin).isdie);
  EXPECT_EQ(BarState(kGoblin), "hurt");
  EXPECT_EQ(Coins(), 2);
  EXPECT_FALSE(InWave(kGoblin));
}

// Burning 10 health: 7, 4, 1, -2 at ticks 0.4 s apart (a tick falls in the first frame past 0.4 s), death at
// the fifth tick with the flying coin.
TEST_F(GoblinDamage, BurningTicksEveryFourTenthsOfASecondUntilDeath) {
  HitAbove("Fire", kWeak, 0.0f);
  GoblinControler& g = Enemy(kWeak);
  ASSERT_TRUE(g.isfire);
  EXPECT_TRUE(Find(std::string(kWeak) + "/Fire")->ActiveSelf());
  EXPECT_FLOAT_EQ(g.dameGoblin, 10.0f) << "the fire hit itself does no damage";
  std::vector<float> seen;
  std::vector<double> at;
  double diedAt = -1.0;
  float last = g.dameGoblin;
  // The limit of 240 frames ends the loop if the enemy never dies; diedAt then stays at -1 and the
  // check on it below fails.
  for (int frame = 0; frame < 240 && diedAt < 0.0; ++frame) {
    Frames(1);
    if (g.dameGoblin != last) {
      last = g.dameGoblin;
      seen.push_back(last);
      at.push_back(engine.GetTime().time);
    }
    if (g.isdie) diedAt = engine.GetTime().time;
  }
  // Four values for five ticks: the tick that finds the health already used up kills and subtracts
  // nothing. That is why the enemy lives on at -2 for another 0.4 seconds.
  EXPECT_EQ(seen, (std::vector<float>{7.0f, 4.0f, 1.0f, -2.0f}));
  // Must stop the test on failure, because at.back() below needs a filled list.
  ASSERT_EQ(at.size(), 4u);
  ASSERT_GT(diedAt, 0.0);
  for (std::size_t i = 1; i < at.size(); ++i)
    EXPECT_NEAR(at[i] - at[i - 1], 0.4, 0.02);
  EXPECT_NEAR(diedAt - at.back(), 0.4, 0.02);
  EXPECT_FALSE(g.isfire);
  EXPECT_EQ(BarState(kWeak), "flycoin");
  EXPECT_EQ(Coins(), 2);
  EXPECT_FALSE(InWave(kWeak));
}

TEST_F(GoblinDamage, TheFirstScheduledStopEndsTheBurning) {
  // The burning time in seconds. It is set before the hit, which schedules the stop.
  ManagerItem::Instance->dameFire = 1.0f;
  HitAbove("Fire", kGoblin, 0.0f);
  const double first = engine.GetTime().time;
  Seconds(0.5);
  HitAbove("Fire", kGoblin, 0.0f);
  // Waits until 1.05 seconds after the first hit, however much time the second one took. A stop
  // counted from the second hit would come at about 1.5, so a fire already out here was ended by
  // the first.
  Seconds(first + 1.0 - engine.GetTime().time + 0.05);
  GoblinControler& g = Enemy(kGoblin);
  EXPECT_FALSE(g.isfire) << "a second fire hit does not extend the burning";
  EXPECT_FALSE(Find(std::string(kGoblin) + "/Fire")->ActiveSelf());
  const float health = g.dameGoblin;
  EXPECT_LT(health, 100.0f);
  // Long enough for several more ticks and for the second hit's own stop; neither may change the
  // health.
  Seconds(2.0);
  EXPECT_FLOAT_EQ(g.dameGoblin, health);
}

TEST_F(GoblinDamage, AnEnemyBurnedBelowOneSurvivesWhenTheFireStopsFirst) {
  // With 0.6 seconds of fire only the tick at 0.4 falls inside: 3.5 - 3 = 0.5. The next one, which
  // would have found the enemy nearly burned out, was due at 0.8, after the stop.
  ManagerItem::Instance->dameFire = 0.6f;
  GoblinControler& g = Enemy(kWeak);
  g.dameGoblin = 3.5f;
  HitAbove("Fire", kWeak, 0.0f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(g.dameGoblin, 0.5f);
  Seconds(2.0);
  EXPECT_FALSE(g.isfire);
  EXPECT_FALSE(g.isdie);
  EXPECT_FLOAT_EQ(g.dameGoblin, 0.5f);
  EXPECT_TRUE(InWave(kWeak));
}

TEST_F(GoblinDamage, FrozenEnemyStandsStillAndThawsIntoItsWalk) {
  // The freeze time in seconds, set before the hit so that the waits below can be placed around
  // the thaw.
  ManagerItem::Instance->dameTulanh = 1.0f;
  GoblinControler& g = Enemy(kGoblin);
  g.speed = 2.0f;
  Seconds(0.5);
  HitAbove("Freezer", kGoblin, 0.0f);
  EXPECT_TRUE(g.istulanh);
  EXPECT_FALSE(g.startmove);
  EXPECT_EQ(BodyState(kGoblin), "tulanh");
  EXPECT_TRUE(Find(std::string(kGoblin) + "/Snow")->ActiveSelf());
  EXPECT_FALSE(Find(std::string(kGoblin) + "/Water")->ActiveSelf());
  const glm::vec3 held = Find(kGoblin)->GetTransform().Position();
  // Still frozen after 0.85 seconds and thawed 0.2 later, so the two checks enclose the one-second
  // freeze.
  Seconds(0.85);
  EXPECT_TRUE(SamePlace(Find(kGoblin)->GetTransform().Position(), held));
  Seconds(0.2);
  EXPECT_FALSE(g.istulanh);
  EXPECT_TRUE(g.startmove);
  EXPECT_EQ(BodyState(kGoblin), "walk");
  EXPECT_FALSE(Find(std::string(kGoblin) + "/Snow")->ActiveSelf());
  EXPECT_TRUE(Find(std::string(kGoblin) + "/Water")->ActiveSelf());
  // The enemies walk towards smaller x, so a smaller x than the held one means that the walk has
  // really resumed.
  EXPECT_LT(Find(kGoblin)->GetTransform().Position().x, held.x);
}

TEST_F(GoblinDamage, FrozenEnemyAtItsTargetThawsIntoItsAttack) {
  ManagerItem::Instance->dameTulanh = 1.0f;
  GoblinControler& g = Enemy(kGoblin);
  // Fast enough to be at the target within the half second below. The thaw must then choose the
  // attack; always going back to the walk would set startmove at a target already reached.
  g.speed = 20.0f;
  Seconds(0.5);
  ASSERT_EQ(BodyState(kGoblin), "attack");
  HitAbove("Freezer", kGoblin, 0.0f);
  ASSERT_EQ(BodyState(kGoblin), "tulanh");
  Seconds(1.05);
  EXPECT_EQ(BodyState(kGoblin), "attack");
  EXPECT_FALSE(g.startmove);
}

TEST_F(GoblinDamage, FrozenEnemyStillBurnsAndDies) {
  HitAbove("Freezer", kWeak, 0.0f);
  HitAbove("Fire", kWeak, 0.0f);
  // Burning 10 health takes five ticks of 0.4, so death comes at about 2 seconds. The freeze stops
  // the walk but not the burn ticks.
  Seconds(2.2);
  EXPECT_TRUE(Enemy(kWeak).isdie);
  EXPECT_EQ(Coins(), 2);
}

// Kills of the boss type by each weapon; the revive's silent death does not count.
TEST_F(GoblinDamage, OnlyRewardedDeathsOfTheBossSetTheBossFlag) {
  struct Case {
    const char* name;
    std::vector<const char*> blasts;
    bool flag;
  };
  const std::vector<Case> cases = {
      {"shotgun", {"Shotgun"}, true}, {"uzi", {"Uzi"}, true}, {"bomb", {"Bomb"}, true},
      {"burn", {"Fire"}, true},       {"revive", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with no coins and the boss flag down; otherwise a flag set by one case
    // would carry over into the revive case, which expects none.
    LoadLevel(2);
    // Low enough for a single hit of any weapon in the list to kill the boss. The burn goes 5, 2,
    // -1 and kills at its third tick, 1.2 seconds in.
    Enemy(kBoss).dameGoblin = 5.0f;
    for (const char* blast : c.blasts)
      HitAbove(blast, kBoss, 0.0f);
    // An empty list stands for the revive, whose deaths pay no coins and leave the flag alone.
    if (c.blasts.empty()) Spawner().ContinueGameEmnemy();
    Seconds(1.5);  // the burn needs three ticks
    EXPECT_TRUE(Enemy(kBoss).isdie);
    EXPECT_EQ(Spawner().isdieboss, c.flag);
    EXPECT_EQ(Coins(), c.flag ? 2 : 0);
  }
}

TEST_F(GoblinDamage, HitsAfterDeathAreIgnored) {
  for (int i = 0; i < 3; ++i)
    HitAbove("Uzi", kGoblin, 0.0f);
  GoblinControler& g = Enemy(kGoblin);
  ASSERT_TRUE(g.isdie);
  // Taken after the kill has removed the enemy from the wave, so a second completion report would
  // show as a smaller size.
  const std::size_t wave = Spawner().SumEmnemyAttack.size();
  HitAbove("Uzi", kGoblin, 0.0f);
  HitAbove("Shotgun", kGoblin, 0.3f);
  HitAbove("Bomb", kGoblin, 0.0f);
  HitAbove("Fire", kGoblin, 0.0f);
  HitAbove("Freezer", kGoblin, 0.0f);
  EXPECT_FLOAT_EQ(g.dameGoblin, -20.0f);
  EXPECT_FALSE(g.isfire);
  EXPECT_FALSE(g.istulanh);
  EXPECT_FALSE(g.ismu);
  EXPECT_EQ(Coins(), 2);
  EXPECT_EQ(Spawner().SumEmnemyAttack.size(), wave);
  EXPECT_FALSE(Find("/Level/Effects/Pool1/Ex1_2")->ActiveSelf()) << "one death, one effect";
}

// An enemy shot dead while burning must not die a second time at its next burn tick.
TEST_F(GoblinDamage, AnEnemyShotDeadWhileBurningPaysOnce) {
  HitAbove("Fire", kGoblin, 0.0f);
  for (int i = 0; i < 3; ++i)
    HitAbove("Uzi", kGoblin, 0.0f);
  ASSERT_TRUE(Enemy(kGoblin).isdie);
  // Read here instead of being written as -20, because a burn tick may have fallen between the
  // shots.
  const float health = Enemy(kGoblin).dameGoblin;
  // Spans at least three burn ticks, any of which could pay again if the burning outlived the
  // death.
  Seconds(1.5);
  EXPECT_EQ(Coins(), 2);
  EXPECT_FLOAT_EQ(Enemy(kGoblin).dameGoblin, health);
  EXPECT_FALSE(Find("/Level/Effects/Pool1/Ex1_2")->ActiveSelf());
}

TEST_F(GoblinDamage, OtherTagsDoNothing) {
  lk::Object* blast = Find("/Level/Blasts/Uzi");
  // The blast is the same object and touches the enemy as before; only its tag differs. This shows
  // that the damage is chosen by tag and not by the object's name.
  blast->SetTag("gun2");
  HitAbove("Uzi", kGoblin, 0.0f);
  EXPECT_FLOAT_EQ(Enemy(kGoblin).dameGoblin, 100.0f);
  EXPECT_EQ(BarState(kGoblin), "idle");
}

// A whole small level: kills empty the waves, a wave of placeholders passes at once, the spawner brings the
// next wave and the win follows the last.
TEST_F(DamageTest, ScriptedHitsPlayALevelToAWin) {
  // The fixture is DamageTest itself, so no level 2 is loaded before this one.
  LoadLevel(4);
  const std::vector<std::string> first = {"/Waves/Wave1/Goblin1", "/Waves/Wave1/Goblin1 (2)"};
  for (const std::string& enemy : first) {
    ASSERT_TRUE(InWave(enemy));
    for (int i = 0; i < 3; ++i)
      HitAbove("Uzi", enemy, 0.0f);
    EXPECT_TRUE(Enemy(enemy).isdie);
  }
  // Two frames are enough for the spawner to pass the second wave and bring the third.
  Frames(2);
  const std::string last = "/Waves/Wave3/Goblin4";
  ASSERT_TRUE(InWave(last)) << "the placeholder wave passes at once";
  EXPECT_FALSE(Spawner().isEndGame);
  for (int i = 0; i < 3; ++i)
    HitAbove("Uzi", last, 0.0f);
  // The end is flagged as soon as the last enemy dies, while iswin follows about two seconds
  // later; the checks before and after the wait keep the two apart.
  EXPECT_TRUE(Spawner().isEndGame);
  EXPECT_FALSE(ManagerScore::Instance->iswin);
  Seconds(2.1);
  EXPECT_TRUE(ManagerScore::Instance->iswin);
  // Three kills at 2 coins each; the placeholders pay nothing.
  EXPECT_EQ(Coins(), 6);
}

}  // namespace
}  // namespace lanekeep::test
