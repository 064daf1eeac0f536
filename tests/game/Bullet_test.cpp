// Bullets of the guns level: they start at their gun's start point, show themselves 0.04 s after they are
// fired, fly at the designer's speed to their destination, make the impact blast of their gun there and go
// back to the end of their gun's free list.
#include "game/arsenal/Bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/GunsFixture.h"
#include "platform/render/Sprite.h"

namespace lanekeep::test {
namespace {

// This point lies right of and above the shotgun's start at (-5, -3), about 9.5 units away, so a
// shotgun bullet needs more than half a second to reach it and its flight can be sampled on the
// way.
const glm::vec2 kField{4.0f, 0.0f};

class BulletTest : public GunsTest {
 protected:
  float Alpha(const std::string& bullet) const { return Find(bullet)->GetComponent<lk::Sprite>()->color.a; }
  // Counts by identity how often an object stands in a free list. A result of exactly 1 rules out
  // both a lost bullet (0) and one put back twice (2), which two later shots could then share.
  static int Count(const std::vector<lk::Ref<lk::Object>>& list, const lk::Object* o) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& r) { return r == o; }));
  }
};

TEST_F(BulletTest, AShotgunBulletShowsAfterFortyMillisecondsAndFliesToThePressAtDefaultSpeed) {
  Start();
  Down(kField);
  Frames(1);
  const std::string bullet = "/Pools/Bullets/Bullets0";
  ASSERT_TRUE(ActiveSelf(bullet));
  EXPECT_LT(glm::distance(Where("/BulletTargets/Bullets0"), glm::vec3(kField, 0.0f)), 1e-4f);
  Frames(2);
  // The bullet is already active at this point and only its tint is transparent, so visibility has
  // to be read from the alpha and not from ActiveSelf().
  EXPECT_EQ(Alpha(bullet), 0.0f) << "still invisible 2 frames (0.033 s) after the shot";
  Frames(1);
  EXPECT_EQ(Alpha(bullet), 1.0f);
  EXPECT_EQ(Find(bullet)->GetComponent<lk::Sprite>()->color, glm::vec4(1.0f)) << "an opaque white tint";

  // From (-5, -3) to (4, 0) at 17 units a second.
  const glm::vec3 before = Where(bullet);
  Frames(1);
  EXPECT_NEAR(glm::distance(Where(bullet), before), 17.0f * kFrame, 1e-4f);
  // The distance is sqrt(81 + 9) = 9.49 units, about 0.56 s of flight. Five frames have run since
  // the press, so waiting for the flight less 6 frames stops about one frame short of the arrival,
  // and the three frames after that go past it.
  const float flight = glm::distance(glm::vec3(-5.0f, -3.0f, 0.0f), glm::vec3(kField, 0.0f)) / 17.0f;
  Seconds(flight - 6 * kFrame);
  EXPECT_TRUE(ActiveSelf(bullet));
  EXPECT_FALSE(ActiveSelf("/Pools/Blasts/Blasts0"));
  Seconds(3 * kFrame);
  EXPECT_FALSE(ActiveSelf(bullet));
  EXPECT_TRUE(ActiveSelf("/Pools/Blasts/Blasts0"));
  EXPECT_EQ(Where("/Pools/Blasts/Blasts0"), Where("/BulletTargets/Bullets0"));
  EXPECT_LT(glm::distance(Where("/Pools/Blasts/Blasts0"), glm::vec3(kField, 0.0f)), 1e-4f);
  // back() on an empty vector is undefined, so the test has to stop here if the bullet did not
  // return.
  ASSERT_FALSE(Weapons().Bullet.empty());
  EXPECT_EQ(Weapons().Bullet.back(), Find(bullet)) << "back at the end of the free list";
  EXPECT_EQ(Count(Weapons().Bullet, Find(bullet)), 1);
}

TEST_F(BulletTest, AnUziBulletFliesAtTheSpeedTheDesignerGaveIt) {
  Store("countgun2", 10);
  Start();
  // The gun is switched before the press, so the shot comes from the second pool and not from the
  // shotgun's.
  Weapons().Gun2();
  Down(kField);
  Frames(1);
  const std::string bullet = "/Pools/Bullets2/Bullets20";
  ASSERT_TRUE(ActiveSelf(bullet));
  Frames(1);
  const glm::vec3 before = Where(bullet);
  Frames(1);
  // At 60 units a second a frame covers one unit, against 0.28 at the shotgun's 17, so a bullet
  // left at the default speed fails here.
  EXPECT_NEAR(glm::distance(Where(bullet), before), 60.0f * kFrame, 1e-4f);
  // It points along its flight.
  const glm::vec3 heading = glm::normalize(Where("/BulletTargets/Bullets20") - Where(bullet));
  // Both vectors have length 1, so their dot product reaches 1 only when the bullet's right axis
  // points at its marker. The bullet must still be in flight: at the marker the difference is zero
  // and has no direction.
  EXPECT_NEAR(glm::dot(Find(bullet)->GetTransform().Right(), heading), 1.0f, 1e-4f);
}

struct GunCase {
  const char* name;
  const char* bullet;
  const char* blast;
  // A pointer to member, so one test body can work on whichever of the three free lists the case
  // names.
  std::vector<lk::Ref<lk::Object>> Shot::*list;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the gun's name for a
// failed case instead of the raw bytes of the struct.
void PrintTo(const GunCase& c, std::ostream* os) {
  *os << c.name;
}

class BulletImpact : public BulletTest, public ::testing::WithParamInterface<GunCase> {};

// Fired by hand from its gun's free list, as the weapon controller does, to a point 2 units from its start.
TEST_P(BulletImpact, ABulletMakesTheImpactBlastOfItsGunAtItsDestination) {
  Start();
  const GunCase& gun = GetParam();
  lk::Object* bullet = Find(gun.bullet);
  auto& list = Weapons().*gun.list;
  // The bullet leaves the list before it flies, as in a real shot. Were it still listed, its
  // return would make a second entry and the count at the end would be 2.
  list.erase(list.begin());
  bullet->Show();
  const glm::vec3 destination = bullet->GetTransform().Position() + glm::vec3(2.0f, 0.0f, 0.0f);
  bullet->GetComponent<Bullet>()->MoveBullet(destination);
  ASSERT_TRUE(RunUntil([&] { return !bullet->ActiveSelf(); }, 1.0));
  EXPECT_TRUE(ActiveSelf(gun.blast));
  EXPECT_EQ(Where(gun.blast), destination);
  EXPECT_EQ(list.back(), bullet);
  EXPECT_EQ(Count(list, bullet), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, BulletImpact,
    ::testing::Values(GunCase{"shotgun", "/Pools/Bullets/Bullets0", "/Pools/Blasts/Blasts0", &Shot::Bullet},
                      GunCase{"uzi", "/Pools/Bullets2/Bullets20", "/Pools/Blasts2/Blasts20", &Shot::Bullet2},
                      GunCase{"m16", "/Pools/Bullets3/Bullets30", "/Pools/Blasts3/Blasts30", &Shot::Bullet3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, ABulletSentToItsOwnStartPointBurstsInItsFirstFrame) {
  Start();
  lk::Object* bullet = Find("/Pools/Bullets/Bullets1");
  // Bullets1 is the second entry, hence the index 1; the first bullet stays in the list.
  Weapons().Bullet.erase(Weapons().Bullet.begin() + 1);
  bullet->Show();
  bullet->GetComponent<Bullet>()->MoveBullet(Where("/Starts/ShotGun"));
  Frames(1);
  EXPECT_FALSE(bullet->ActiveSelf());
  EXPECT_TRUE(ActiveSelf("/Pools/Blasts/Blasts0"));
  EXPECT_EQ(Where("/Pools/Blasts/Blasts0"), Where("/Starts/ShotGun"));
}

TEST_F(BulletTest, WithNoFreeBlastTheBulletStillGoesBackAndNothingIsShown) {
  Start();
  // Each call takes one blast and leaves it at (0, 3, 0). Two calls use up the pool, so the bullet
  // finds none when it arrives.
  for (int i = 0; i < 2; ++i)
    Weapons().SetDameCanonEx({0.0f, 3.0f, 0.0f});
  lk::Object* bullet = Find("/Pools/Bullets/Bullets2");
  Weapons().Bullet.pop_back();
  bullet->Show();
  bullet->GetComponent<Bullet>()->MoveBullet(Where("/Starts/ShotGun"));
  Frames(1);
  EXPECT_FALSE(bullet->ActiveSelf());
  EXPECT_EQ(Weapons().Bullet.back(), bullet);
  EXPECT_EQ(Where("/Pools/Blasts/Blasts1"), glm::vec3(0.0f, 3.0f, 0.0f)) << "no blast was moved";
}

// A bullet without its destination marker could never arrive and would be lost to its pool for good.
TEST_F(BulletTest, ABulletWithoutADestinationMarkerIsNotFiredAndStaysInItsPool) {
  Start();
  lk::Object* bullet = Find("/Pools/Bullets/Bullets0");
  bullet->GetComponent<Bullet>()->target = nullptr;
  Down(kField);
  Frames(1);
  EXPECT_FALSE(bullet->ActiveSelf());
  EXPECT_EQ(Count(Weapons().Bullet, bullet), 1);
  EXPECT_TRUE(Warned({"/Pools/Bullets/Bullets0", "target"}));
  // The warning is the result wanted here, so the fixture is told to expect it.
  expectWarnings = true;
}

}  // namespace
}  // namespace lanekeep::test
