// The house bar and the wave-progress marker on a small level (level 4: four one-goblin waves, a marker
// 8 units from its end point): the floor of the house bar and one revive offer per fall, both refills, the
// marker's share per wave and its race once the win is due.
#include "game/level/ManagerHeath.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/LevelPlayFixture.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/level/ManagerScore.h"

namespace lanekeep::test {
namespace {

class ManagerHeathTest : public LevelPlayTest {
 protected:
  void SetUp() override {
    settings.Write("coinsum", 0);
    Load("level4");
    Frames(1);
    heath = ManagerHeath::instance;
    ASSERT_NE(heath, nullptr);
  }
  float Fill() const { return House().FillAmount(); }
  float MarkerX() const { return Find("/Progress/Marker")->GetTransform().LocalPosition().x; }

  ManagerHeath* heath = nullptr;
};

struct Blow {
  const char* name;
  float fill;
  float hit;
  float after;
  bool offer;
};
void PrintTo(const Blow& c, std::ostream* os) {
  *os << c.name;
}

class ManagerHeathBlow : public ManagerHeathTest, public ::testing::WithParamInterface<Blow> {};

TEST_P(ManagerHeathBlow, TakesTheBlowAboveTheFloorAndOffersAReviveWhenTheHouseFalls) {
  const Blow& blow = GetParam();
  House().SetFillAmount(blow.fill);
  heath->AttackHouseHeath(blow.hit);
  EXPECT_NEAR(Fill(), blow.after, 1e-6);
  EXPECT_EQ(heath->iscallcontinue, blow.offer);
  EXPECT_EQ(ManagerScore::Instance->CountContinue, blow.offer ? 4.0f : 0.0f);
  Frames(1);
  EXPECT_EQ(CanvasState(), blow.offer ? "offer" : "playing");
  EXPECT_EQ(ShotGunState(), blow.offer ? "dead" : "idle");
  EXPECT_EQ(ShotGunHeadState(), blow.offer ? "dead" : "idle");
}

INSTANTIATE_TEST_SUITE_P(Blows, ManagerHeathBlow,
                         ::testing::Values(Blow{"StandingHouse", 0.5f, 0.1f, 0.4f, false},
                                           Blow{"FallsBelowTwoHundredths", 0.03f, 0.015f, 0.015f, true},
                                           Blow{"LastBlowDownToZero", 0.015f, 0.3f, 0.0f, true},
                                           Blow{"AtTheFloorIgnored", 0.01f, 0.3f, 0.01f, false},
                                           Blow{"BelowTheFloorIgnored", 0.005f, 0.3f, 0.005f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the win is scheduled, a blow of an enemy still on the field (the boss at the house) or a shell in
// flight takes nothing: the house does not fall, and no revive is offered, under "Victory!".
TEST_F(ManagerHeathTest, NoBlowHurtsTheHouseOnceTheWinIsScheduled) {
  House().SetFillAmount(0.03f);
  ManagerEmnemy::Instance->isEndGame = true;
  heath->AttackHouseHeath(0.02f);
  EXPECT_NEAR(Fill(), 0.03f, 1e-6);
  EXPECT_FALSE(heath->iscallcontinue);
  ManagerEmnemy::Instance->isEndGame = false;
  heath->AttackHouseHeath(0.02f);
  EXPECT_NEAR(Fill(), 0.01f, 1e-6) << "before the win the same blow hurts";
  EXPECT_TRUE(heath->iscallcontinue);
}

TEST_F(ManagerHeathTest, OneOfferPerFallAndANewOneAfterAPaidRevive) {
  House().SetFillAmount(0.019f);
  heath->AttackHouseHeath(0.005f);  // still above the floor: the house falls here
  ASSERT_TRUE(heath->iscallcontinue);
  Seconds(1.5);
  heath->AttackHouseHeath(0.005f);
  EXPECT_NEAR(Fill(), 0.009f, 1e-6) << "a house between the floor and the fall takes one more blow";
  heath->AttackHouseHeath(0.3f);
  EXPECT_NEAR(Fill(), 0.009f, 1e-6);
  EXPECT_EQ(ManagerScore::Instance->CountContinue, 3.0f) << "later blows do not restart the offer";

  // A paid revive: the full refill from the bottom and a fresh offer for the next fall.
  heath->iscallcontinue = false;
  heath->FullHeath();
  ASSERT_TRUE(RunUntil([&] { return !heath->isfullheath; }, 5.0));
  EXPECT_GE(Fill(), 0.99f);
  EXPECT_LE(Fill(), 1.0f);
  heath->AttackHouseHeath(1.0f);
  EXPECT_TRUE(heath->iscallcontinue);
  EXPECT_EQ(ManagerScore::Instance->CountContinue, 4.0f);
}

TEST_F(ManagerHeathTest, FullRefillAddsOneHundredthPerTickUpToNinetyNineHundredths) {
  House().SetFillAmount(0.0f);
  heath->isfullheath = true;  // what a paid revive sets
  Frames(1);
  EXPECT_NEAR(Fill(), 0.01f, 1e-6) << "one tick per frame at 60 frames per second";
  Frames(9);
  EXPECT_NEAR(Fill(), 0.1f, 1e-5);
  int ticks = 10;
  while (heath->isfullheath && ticks < 200) {
    Frames(1);
    ++ticks;
  }
  EXPECT_GE(Fill(), 0.99f);
  EXPECT_LT(Fill(), 1.0f + 1e-6f);
  EXPECT_LE(ticks, 101);
  const float stopped = Fill();
  Frames(30);
  EXPECT_EQ(Fill(), stopped);
}

struct Pickup {
  const char* name;
  float fill;
  float low;
  float high;
};
void PrintTo(const Pickup& c, std::ostream* os) {
  *os << c.name;
}

class ManagerHeathPickup : public ManagerHeathTest, public ::testing::WithParamInterface<Pickup> {};

TEST_P(ManagerHeathPickup, PickupRefillStopsAtTwoTenthsMoreOrNearlyFull) {
  const Pickup& pickup = GetParam();
  House().SetFillAmount(pickup.fill);
  heath->HeathItem();
  EXPECT_EQ(heath->heathCurrent, pickup.fill);
  float before = Fill();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!heath->isHeathItem) return true;
        before = Fill();
        return false;
      },
      5.0));
  EXPECT_GE(Fill(), pickup.low);
  EXPECT_LT(Fill(), pickup.high);
  EXPECT_LT(before, pickup.low) << "it stops at the first tick that gets there";
  const float stopped = Fill();
  Frames(30);
  EXPECT_EQ(Fill(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Pickups, ManagerHeathPickup,
                         ::testing::Values(Pickup{"HalfFull", 0.5f, 0.5f + 0.2f, 0.711f},
                                           Pickup{"NearlyFull", 0.85f, 0.99f, 1.0f + 1e-6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerHeathTest, BothRefillsShareOneTimer) {
  House().SetFillAmount(0.2f);
  heath->timerdelay = 0.02f;  // more than one frame: each refill's step alone would wait two frames
  heath->HeathItem();
  heath->FullHeath();
  Frames(1);
  // The full refill adds one frame time (below the delay); the pickup refill adds another and ticks.
  EXPECT_NEAR(Fill(), 0.21f, 1e-6);
  Frames(1);
  EXPECT_NEAR(Fill(), 0.22f, 1e-6);
}

TEST_F(ManagerHeathTest, MarkerMovesOneShareForEveryWaveAndRacesToTheEndAfterTheWin) {
  // The spawner set up four waves over a distance of 8 and sent the first.
  EXPECT_FLOAT_EQ(heath->distance, 8.0f);
  EXPECT_FLOAT_EQ(heath->count, 4.0f);
  EXPECT_FLOAT_EQ(heath->XdistamceStart, 2.0f);
  EXPECT_FLOAT_EQ(heath->Xdistamce, 2.0f);
  EXPECT_TRUE(heath->ismove);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(MarkerX(), -2.0f);
  EXPECT_FLOAT_EQ(Find("/Progress/Marker")->GetTransform().LocalPosition().y, 1.0f);

  ManagerEmnemy& spawner = *ManagerEmnemy::Instance;
  spawner.CompleteAttack(Find("/Enemies/Wave1/Goblin1"));
  EXPECT_FLOAT_EQ(heath->Xdistamce, 4.0f);
  Seconds(0.25);
  EXPECT_NEAR(MarkerX(), -3.0f, 0.07) << "at the designer's 4 units per second";
  Seconds(0.5);
  EXPECT_FLOAT_EQ(MarkerX(), -4.0f);

  spawner.CompleteAttack(Find("/Enemies/Wave2/Goblin2"));
  spawner.CompleteAttack(Find("/Enemies/Wave3/Goblin3"));
  spawner.CompleteAttack(Find("/Enemies/Wave4/Goblin4"));
  ASSERT_TRUE(spawner.isEndGame);
  EXPECT_FLOAT_EQ(heath->Xdistamce, 8.0f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(MarkerX(), -8.0f) << "4 + 20 units per second once the win is due";
  Seconds(2.0);
  EXPECT_FLOAT_EQ(MarkerX(), -8.0f);
  EXPECT_TRUE(ManagerScore::Instance->iswin);
  EXPECT_EQ(CanvasState(), "won");
}

TEST_F(ManagerHeathTest, LevelWithoutWavesKeepsTheMarkerOnItsStart) {
  heath->SetHeath(0);
  EXPECT_EQ(heath->XdistamceStart, 0.0f);
  EXPECT_EQ(heath->Xdistamce, 0.0f);
  Find("/Progress/Marker")->GetTransform().SetLocalPosition({0, 1, 0});
  Seconds(0.5);
  EXPECT_EQ(MarkerX(), 0.0f);
}

}  // namespace
}  // namespace lanekeep::test
