// The thrower on the guns level: a fresh copy of the item per throw flown along its arc in a routine of its
// own, the flight time and apex of the default 45-degree throw, the burst at once at the origin, the blast
// only while the first blast of its kind is free, the explosion sound, and vibration for the bomb only.
#include "game/arsenal/ThrowSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "game/GunsFixture.h"
#include "game/audio/MusicManager.h"
#include "platform/Scene.h"

namespace lanekeep::test {
namespace {

// The throw origin of the fixture, in world units.
const glm::vec3 kOrigin{-6.0f, -4.0f, 0.0f};

class ThrowSimulationTest : public GunsTest {
 protected:
  ThrowSimulation& Thrower() const { return *ThrowSimulation::Instance; }

  // Copies of a template in flight: scene roots named like it.
  int InFlight(const std::string& name) const {
    int count = 0;
    for (const auto& root : engine.ActiveScene()->Roots()) {
      if (root->Name() == name && !root->IsRemoved()) ++count;
    }
    return count;
  }
  lk::Object* Copy(const std::string& name) const {
    for (const auto& root : engine.ActiveScene()->Roots()) {
      if (root->Name() == name && !root->IsRemoved()) return root.get();
    }
    return nullptr;
  }
  // Throws and follows the copy until it lands; returns the flight time (s) and the highest distance of
  // the copy above the straight line from the origin to `to`.
  struct Flight {
    double seconds = 0.0;
    float apex = 0.0f;
  };
  Flight Follow(glm::vec3 to, int index, const std::string& name, const std::string& blast) {
    const double thrown = engine.GetTime().time;
    Thrower().Call(to, index);
    const glm::vec3 line = glm::normalize(to - kOrigin);
    // The on-screen perpendicular that points upward, whichever side the target lies on.
    const glm::vec3 across =
        line.x >= 0.0f ? glm::vec3(-line.y, line.x, 0.0f) : glm::vec3(line.y, -line.x, 0.0f);
    Flight flight;
    while (!ActiveSelf(blast) && engine.GetTime().time < thrown + 5.0) {
      if (const lk::Object* copy = Copy(name))
        flight.apex = std::max(flight.apex, glm::dot(copy->GetTransform().Position() - kOrigin, across));
      Frames(1);
    }
    flight.seconds = engine.GetTime().time - thrown;
    return flight;
  }
};

struct ArcCase {
  const char* name;
  glm::vec3 to;
  double seconds;
  float apex;
};
void PrintTo(const ArcCase& c, std::ostream* os) {
  *os << c.name;
}

class ThrowArc : public ThrowSimulationTest, public ::testing::WithParamInterface<ArcCase> {};

// Each step uses the speed at its start, so at 60 frames a second the copy runs up to g·dt·T/2 (about
// 0.04 units on a 1 s flight) above the exact parabola, and lands within one frame of the exact time.
TEST_P(ThrowArc, TheDefaultThrowFliesItsParabolaAndBurstsAtTheTarget) {
  Start();
  const ArcCase& arc = GetParam();
  const Flight flight = Follow(arc.to, 1, "Boom", "/Blasts/Boom");
  EXPECT_NEAR(flight.seconds, arc.seconds, 1.5 * kFrame);
  EXPECT_NEAR(flight.apex, arc.apex, 9.8f * kFrame * static_cast<float>(arc.seconds) / 2.0f + 0.01f);
  EXPECT_LT(glm::distance(Where("/Blasts/Boom"), arc.to), 0.2f);
  EXPECT_EQ(InFlight("Boom"), 0);
  EXPECT_FALSE(Find("/Templates/Boom")->IsRemoved()) << "the template stays";
}

INSTANTIATE_TEST_SUITE_P(
    Throws, ThrowArc,
    ::testing::Values(ArcCase{"right_4_9_units", kOrigin + glm::vec3(4.9f, 0.0f, 0.0f), 1.0, 1.225f},
                      ArcCase{"up_right_2_units", kOrigin + glm::vec3(1.2f, 1.6f, 0.0f), 0.639, 0.5f},
                      ArcCase{"left_4_9_units", glm::vec3(-10.9f, -4.0f, 0.0f), 1.0, 1.225f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowSimulationTest, EachThrowFliesAFreshCopyOfItsOwnAndTheTargetMovesForAnyIndex) {
  Start();
  Find("/Templates/Fire")->Hide();
  Thrower().Call(kOrigin + glm::vec3(4.0f, 0.0f, 0.0f), 2);
  Frames(3);
  Thrower().Call(kOrigin + glm::vec3(8.0f, 0.0f, 0.0f), 2);
  EXPECT_EQ(InFlight("Fire"), 2);
  const lk::Object* first = Copy("Fire");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf()) << "the copy flies even though its template is inactive";
  EXPECT_FALSE(Find("/Templates/Fire")->IsRemoved());

  // The first flight read its target before the second throw moved it: it lands at 4 units, not 8.
  ASSERT_TRUE(RunUntil([&] { return ActiveSelf("/Blasts/Fire"); }));
  EXPECT_NEAR(Where("/Blasts/Fire").x, kOrigin.x + 4.0f, 0.2f);
  EXPECT_EQ(InFlight("Fire"), 1);

  Thrower().Call({3.0f, 2.0f, 0.0f}, 7);
  EXPECT_EQ(Where("/Landing"), glm::vec3(3.0f, 2.0f, 0.0f));
  EXPECT_EQ(InFlight("Boom") + InFlight("Tulanh"), 0);
}

TEST_F(ThrowSimulationTest, AThrowAtTheOriginBurstsThereAtOnce) {
  Start();
  Thrower().Call(kOrigin, 3);
  EXPECT_TRUE(ActiveSelf("/Blasts/Tulanh"));
  EXPECT_EQ(Where("/Blasts/Tulanh"), kOrigin);
  EXPECT_EQ(Played().CountPlays("explosion_item"), 1);
  Frames(1);
  EXPECT_EQ(InFlight("Tulanh"), 0);
}

TEST_F(ThrowSimulationTest, ASecondBombLandingWhileTheFirstBlastIsActiveIsSilent) {
  Start();
  const glm::vec3 to = kOrigin + glm::vec3(4.9f, 0.0f, 0.0f);
  Thrower().Call(to, 1);
  Seconds(0.2);
  Thrower().Call(to, 1);
  ASSERT_TRUE(RunUntil([&] { return InFlight("Boom") == 0; }));
  EXPECT_TRUE(ActiveSelf("/Blasts/Boom"));
  EXPECT_EQ(Played().CountPlays("explosion_item"), 1);
  EXPECT_EQ(vibration.Count(), 1);

  // Once the blast is switched off again, the next bomb bursts with sound and vibration.
  Find("/Blasts/Boom")->Hide();
  Thrower().Call(to, 1);
  ASSERT_TRUE(RunUntil([&] { return ActiveSelf("/Blasts/Boom"); }));
  EXPECT_EQ(Played().CountPlays("explosion_item"), 2);
  EXPECT_EQ(vibration.Count(), 2);
}

struct VibrationCase {
  const char* name;
  int index;
  bool vibrateSetting;
  const char* blast;
  int vibrations;
};
void PrintTo(const VibrationCase& c, std::ostream* os) {
  *os << c.name;
}

class ThrowVibration : public ThrowSimulationTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(ThrowVibration, OnlyTheBombVibratesAndOnlyWhileVibrationIsOn) {
  const VibrationCase& c = GetParam();
  Store("vibratesetting", c.vibrateSetting ? 0 : 1);
  Start();
  ASSERT_EQ(MusicManager::Instance->isVibrateSetting, c.vibrateSetting);
  vibration.Clear();
  Thrower().Call(kOrigin + glm::vec3(3.0f, 1.0f, 0.0f), c.index);
  ASSERT_TRUE(RunUntil([&] { return ActiveSelf(c.blast); }));
  EXPECT_EQ(vibration.Count(), c.vibrations);
  EXPECT_EQ(Played().CountPlays("explosion_item"), 1);
}

INSTANTIATE_TEST_SUITE_P(Items, ThrowVibration,
                         ::testing::Values(VibrationCase{"bomb_on", 1, true, "/Blasts/Boom", 1},
                                           VibrationCase{"bomb_off", 1, false, "/Blasts/Boom", 0},
                                           VibrationCase{"fire_on", 2, true, "/Blasts/Fire", 0},
                                           VibrationCase{"freezer_on", 3, true, "/Blasts/Tulanh", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowSimulationTest, AnEmptyBlastListLandsSilentlyAndTheCopyIsStillRemoved) {
  Start();
  Thrower().ExplosionFire.clear();
  Thrower().Call(kOrigin + glm::vec3(2.0f, 0.0f, 0.0f), 2);
  ASSERT_TRUE(RunUntil([&] { return InFlight("Fire") == 0; }));
  EXPECT_FALSE(ActiveSelf("/Blasts/Fire"));
  EXPECT_EQ(Played().CountPlays("explosion_item"), 0);
}

// No gravity would give a flight that never ends, with the copy hanging at the origin for ever.
TEST_F(ThrowSimulationTest, AThrowThatCouldNeverLandBurstsAtTheOriginWithAMessage) {
  Start();
  Thrower().gravity = 0.0f;
  Thrower().Call(kOrigin + glm::vec3(3.0f, 0.0f, 0.0f), 1);
  EXPECT_TRUE(ActiveSelf("/Blasts/Boom"));
  EXPECT_EQ(Where("/Blasts/Boom"), kOrigin);
  EXPECT_TRUE(Warned({"/Thrower", "gravity"}));
  expectWarnings = true;
}

TEST_F(ThrowSimulationTest, TheSpinnerTurnsFourHundredDegreesASecondAboutItsOwnZ) {
  Start();
  Seconds(0.5);
  const glm::vec3 right = Find("/Spinner")->GetTransform().Right();
  // 0.5 s after the first frame: 200 degrees plus that frame's 400/60.
  const float expected = glm::radians(200.0f + 400.0f * kFrame);
  EXPECT_NEAR(right.x, std::cos(expected), 1e-3f);
  EXPECT_NEAR(right.y, std::sin(expected), 1e-3f);
  EXPECT_NEAR(right.z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace lanekeep::test
