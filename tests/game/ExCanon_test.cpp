// Pooled effects of the guns level: impact blasts and muzzle flashes go back, by their tag, to the end of the
// weapon controller's free list 0.8 s after they are shown; the muzzle flash is the one of the gun chosen
// 0.1 s after the shot.
#include "game/arsenal/ExCanon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/GunsFixture.h"

namespace lanekeep::test {
namespace {

using List = std::vector<lk::Ref<lk::Object>> Shot::*;

// Adds a count of how often one object stands in a free list: 0 while it is taken, 1 when it is
// free, and 2 would mean it could be handed out twice.
class ExCanonTest : public GunsTest {
 protected:
  static int Count(const std::vector<lk::Ref<lk::Object>>& list, const lk::Object* o) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& r) { return r == o; }));
  }
};

// The pointer to member in each case lets one test body check all six lists of the weapon
// controller.
struct EffectCase {
  const char* name;
  int gun;  // 0: an impact blast shown at a point; 1 to 3: the flash of that gun
  const char* effect;
  List list;
};
// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of its raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.name;
}

class ExCanonReturn : public ExCanonTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ExCanonReturn, AnEffectGoesBackToTheEndOfItsListEightTenthsOfASecondAfterItShows) {
  // Both counts are stored before Start, so that the level begins with them in place.
  Store("countgun2", 5);
  Store("countgun3", 5);
  Start();
  const EffectCase& c = GetParam();
  const std::string name = c.effect;
  lk::Object* effect = Find(name);
  auto& list = Weapons().*c.list;
  const std::size_t free = list.size();
  if (c.gun == 0) {
    const glm::vec3 at{1.0f, 2.0f, 0.0f};
    // The numbered pools are tested first and the plain one is left to the last branch, because
    // "Blasts" is part of all three paths.
    if (name.find("Blasts2") != std::string::npos)
      Weapons().SetDameCanonEx2(at);
    else if (name.find("Blasts3") != std::string::npos)
      Weapons().SetDameCanonEx3(at);
    else
      Weapons().SetDameCanonEx(at);
    EXPECT_EQ(effect->GetTransform().Position(), at);
  } else {
    // Setting indexgun and calling SetExCanon directly skips the shot and its 0.1 s delay, so the
    // 0.8 s count from here.
    Weapons().indexgun = c.gun;
    Weapons().SetExCanon();
  }
  ASSERT_TRUE(effect->ActiveSelf());
  EXPECT_EQ(list.size(), free - 1);
  EXPECT_EQ(Count(list, effect), 0);
  // 0.8 s is 48 frames: the effect must still show after 46 and be gone after 49.
  Seconds(0.8 - 2 * kFrame);
  EXPECT_TRUE(effect->ActiveSelf());
  Seconds(3 * kFrame);
  EXPECT_FALSE(effect->ActiveSelf());
  ASSERT_EQ(list.size(), free);
  // Returning to the back matters because effects are taken from the front, so the one that has
  // rested longest is used next.
  EXPECT_EQ(list.back(), effect);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ExCanonReturn,
    ::testing::Values(EffectCase{"bum", 0, "/Pools/Blasts/Blasts0", &Shot::ExDameCanon},
                      EffectCase{"bum2", 0, "/Pools/Blasts2/Blasts20", &Shot::ExDameCanon2},
                      EffectCase{"bum3", 0, "/Pools/Blasts3/Blasts30", &Shot::ExDameCanon3},
                      EffectCase{"ex1", 1, "/Pools/Flashes/Flashes0", &Shot::ExPlosionCanon},
                      EffectCase{"ex2", 2, "/Pools/Flashes2/Flashes20", &Shot::ExPlosionCanon2},
                      EffectCase{"ex3", 3, "/Pools/Flashes3/Flashes30", &Shot::ExPlosionCanon3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExCanonTest, AnEffectWithAnotherTagIsSwitchedOffAndNeverListed) {
  Start();
  lk::Object* stray = Find("/Pools/Stray/Stray0");
  stray->Show();
  Seconds(0.85);
  // The tag decides only the listing; switching off after 0.8 s happens without a known one.
  EXPECT_FALSE(stray->ActiveSelf());
  for (List list : {&Shot::ExDameCanon, &Shot::ExDameCanon2, &Shot::ExDameCanon3, &Shot::ExPlosionCanon,
                    &Shot::ExPlosionCanon2, &Shot::ExPlosionCanon3})
    EXPECT_EQ(Count(Weapons().*list, stray), 0);
}

// An effect shown by the scene rather than taken from its list is still listed; it must not be listed twice.
TEST_F(ExCanonTest, AnEffectThatWasNeverTakenIsListedOnlyOnce) {
  Start();
  lk::Object* blast = Find("/Pools/Blasts/Blasts1");
  blast->Show();
  Seconds(0.85);
  EXPECT_FALSE(blast->ActiveSelf());
  // The blast never left the list, so its return must find it there and add nothing, keeping the
  // pool at two.
  EXPECT_EQ(Count(Weapons().ExDameCanon, blast), 1);
  EXPECT_EQ(Weapons().ExDameCanon.size(), 2u);
}

TEST_F(ExCanonTest, MoreBlastsThanThePoolHoldsWithinTheirTimeLeaveTheExtraOnesUnshown) {
  Start();
  Weapons().SetDameCanonEx({1.0f, 0.0f, 0.0f});
  Weapons().SetDameCanonEx({2.0f, 0.0f, 0.0f});
  // Both blasts are out by now and the list is empty, so this request shows nothing and leaves the
  // two shown ones where they are.
  Weapons().SetDameCanonEx({3.0f, 0.0f, 0.0f});
  EXPECT_EQ(ActiveIn("/Pools/Blasts"), 2);
  EXPECT_EQ(Where("/Pools/Blasts/Blasts0").x, 1.0f);
  EXPECT_EQ(Where("/Pools/Blasts/Blasts1").x, 2.0f);
  Seconds(0.85);
  EXPECT_EQ(ActiveIn("/Pools/Blasts"), 0);
  // Blasts0 was shown first and so came back first, which puts it at the front again.
  Weapons().SetDameCanonEx({4.0f, 0.0f, 0.0f});
  EXPECT_EQ(Where("/Pools/Blasts/Blasts0").x, 4.0f) << "the first one back is taken first";
}

TEST_F(ExCanonTest, TheFlashIsTheOneOfTheGunChosenATenthOfASecondAfterTheShot) {
  Store("countgun2", 5);
  Start();
  Down({4.0f, 0.0f});
  Frames(1);
  ASSERT_TRUE(ActiveSelf("/Pools/Bullets/Bullets0")) << "the shotgun fired";
  // The gun changes after the shot but before its 0.1 s are over, so the flash has to follow the
  // new gun and not the one that fired.
  Weapons().Gun2();
  Up({4.0f, 0.0f});
  Seconds(0.1 + kFrame);
  EXPECT_EQ(ActiveIn("/Pools/Flashes"), 0);
  ASSERT_EQ(ActiveIn("/Pools/Flashes2"), 1);
  const lk::Object* flash = Find("/Pools/Flashes2/Flashes20");
  EXPECT_EQ(flash->GetTransform().Position(), Where("/Muzzles/Uzi"));
  // The angle tells the muzzles apart as well: 10 degrees here, against 30 for the shotgun's flash
  // in the next test.
  EXPECT_NEAR(flash->GetTransform().EulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(ExCanonTest, TheShotgunFlashShowsAtItsMuzzleATenthOfASecondAfterTheShot) {
  Start();
  Down({4.0f, 0.0f});
  Frames(1);
  // 0.1 s is six frames: four frames after the shot nothing shows yet, and three frames later the
  // flash must be there.
  Seconds(0.1 - 2 * kFrame);
  EXPECT_EQ(ActiveIn("/Pools/Flashes"), 0);
  Seconds(3 * kFrame);
  ASSERT_TRUE(ActiveSelf("/Pools/Flashes/Flashes0"));
  EXPECT_EQ(Where("/Pools/Flashes/Flashes0"), Where("/Muzzles/ShotGun"));
  EXPECT_NEAR(Find("/Pools/Flashes/Flashes0")->GetTransform().EulerAngles().z, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace lanekeep::test
