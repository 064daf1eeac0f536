// Reloads on the guns level: the reload sounds of the guns' animation events (from the head only), the
// shotgun clip that refills itself 1.4 s after a press and then a shell every 0.6 s, the Uzi's magazine
// loaded from the stored ammunition a whole magazine at a time, and the fire timer that starts every burst
// at 0.3 s.
#include "game/arsenal/WeaponReload.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/GunsFixture.h"

namespace lanekeep::test {
namespace {

const glm::vec2 kField{4.0f, 0.0f};

class WeaponReloadTest : public GunsTest {
 protected:
  // Leaves only the first `shells` shells of the shotgun clip loaded.
  void KeepShells(int shells) {
    const lk::Object* clip = Find("/Clip");
    for (std::size_t i = static_cast<std::size_t>(shells); i < clip->ChildCount(); ++i)
      clip->Child(i)->Child(0)->Hide();
  }
};

struct ReloadSoundCase {
  const char* name;
  const char* gun;
  const char* method;
  const char* clip;
};
void PrintTo(const ReloadSoundCase& c, std::ostream* os) {
  *os << c.name;
}

class ReloadSound : public WeaponReloadTest, public ::testing::WithParamInterface<ReloadSoundCase> {};

TEST_P(ReloadSound, TheReloadEventSoundsFromTheGunHeadOnly) {
  Start();
  const ReloadSoundCase& c = GetParam();
  const std::string gun = std::string("/Turret/") + c.gun;
  EXPECT_EQ(Find(gun + "/Mount/Body")->SendMessage(c.method), 1);
  EXPECT_EQ(Played().CountPlays(c.clip), 0);
  EXPECT_EQ(Find(gun + "/Head")->SendMessage(c.method), 1);
  EXPECT_EQ(Played().CountPlays(c.clip), 1);
  EXPECT_EQ(Played().Plays().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Guns, ReloadSound,
                         ::testing::Values(ReloadSoundCase{"shotgun", "ShotGun", "ShotGunReload",
                                                           "shotgun_reload"},
                                           ReloadSoundCase{"uzi", "Uzi", "UziReload", "uzi_reload"},
                                           ReloadSoundCase{"m16", "M16", "M16Reload", "m16_reload"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponReloadTest, TheReloadEventIsSilentWithSoundSwitchedOff) {
  Store("soundsetting", 1);
  Start();
  Find("/Turret/ShotGun/Head")->SendMessage("ShotGunReload");
  EXPECT_EQ(Played().CountPlays("shotgun_reload"), 0);
}

TEST_F(WeaponReloadTest,
       AHeldPressStopsTheShotgunReloadAndTheFirstShellReturnsOnePointFourSecondsAfterRelease) {
  Start();
  ASSERT_EQ(Loaded("/Clip"), 6);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Seconds(3.0);
  EXPECT_EQ(Loaded("/Clip"), 5) << "no reload while the press is held with shells left";
  Up(kField);
  Frames(1);
  Seconds(1.4 - 2 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Seconds(3 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 6);
  EXPECT_EQ(Played().CountPlays("shotgun_shot"), 1);
}

TEST_F(WeaponReloadTest,
       AnEmptiedClipReloadsItsFirstShellAfterOnePointFourSecondsHeldAndTheRestEveryPointSix) {
  Start();
  KeepShells(1);
  Down(kField);
  Frames(1);
  ASSERT_EQ(Loaded("/Clip"), 0);
  Seconds(1.4 - 2 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 0);
  Seconds(3 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 1) << "the first shell returns while the press is still held";
  Seconds(1.0);
  EXPECT_EQ(Loaded("/Clip"), 1) << "held with a shell: the reload waits";
  Up(kField);
  Frames(1);
  for (int shells = 2; shells <= 6; ++shells) {
    Seconds(0.6 - 2 * kFrame);
    EXPECT_EQ(Loaded("/Clip"), shells - 1);
    Seconds(2 * kFrame);
    EXPECT_EQ(Loaded("/Clip"), shells);
  }
  Seconds(2.0);
  EXPECT_EQ(Loaded("/Clip"), 6) << "a full clip stays full";
}

TEST_F(WeaponReloadTest, APressWithinTheShotgunsMinimumIntervalFiresNothingAndSpendsNoShell) {
  Start();
  Down(kField);
  Frames(1);
  Up(kField);
  Frames(2);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  EXPECT_EQ(ActiveIn("/Pools/Bullets"), 1);
  Up(kField);
  Seconds(0.25);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 4);
  EXPECT_EQ(Played().CountPlays("shotgun_shot"), 2);
}

TEST_F(WeaponReloadTest, FortyFiveUziRoundsGiveTwentyNineShotsThenFourteenFromTheSecondMagazine) {
  Store("countgun2", 45);
  Start();
  Weapons().Gun2();
  EXPECT_EQ(Loaded("/Magazine2"), 30);
  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29);
  EXPECT_EQ(Stored("countgun2"), 15);

  // Released, so that the new magazine can be counted before the next tick spends from it.
  Up(kField);
  const double emptied = engine.GetTime().time;
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") > 0; }));
  EXPECT_NEAR(engine.GetTime().time - emptied, 1.5, 2 * kFrame);
  EXPECT_EQ(Loaded("/Magazine2"), 15);
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29) << "loading fires nothing";

  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29 + 14);
  EXPECT_EQ(Stored("countgun2"), 0);
  Seconds(3.0);
  EXPECT_EQ(Loaded("/Magazine2"), 0) << "no stock: nothing more is loaded";
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 43);
}

TEST_F(WeaponReloadTest, ASingleCartridgeIsSpentByTheFirstTickWithoutAShot) {
  Store("countgun2", 1);
  Start();
  Weapons().Gun2();
  ASSERT_EQ(Loaded("/Magazine2"), 1);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Magazine2"), 0);
  EXPECT_EQ(Stored("countgun2"), 0);
  Seconds(1.0);
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 0);
  EXPECT_EQ(ActiveIn("/Pools/Bullets2"), 0);
}

TEST_F(WeaponReloadTest, TheM16FiresAtItsSpreadPointsAndSwitchingGunsRefillsBothMagazines) {
  Store("countgun2", 40);
  Store("countgun3", 3);
  Start();
  Weapons().Gun3();
  ASSERT_EQ(Loaded("/Magazine3"), 3);
  Down(kField);
  Frames(1);
  bool atSpreadPoint = false;
  const lk::Object* spread = Find("/Marker3");
  for (std::size_t i = 0; i < spread->ChildCount(); ++i)
    atSpreadPoint = atSpreadPoint || lk::SamePosition(spread->Child(i)->GetTransform().Position(),
                                                      Where("/BulletTargets/Bullets30"));
  EXPECT_TRUE(atSpreadPoint);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine3") == 1; }));
  EXPECT_EQ(Played().CountPlays("m16_shot"), 2);
  EXPECT_EQ(Stored("countgun3"), 1);
  Up(kField);
  Frames(1);
  Weapons().Gun2();
  Weapons().Gun3();
  EXPECT_EQ(Loaded("/Magazine2"), 30);
  EXPECT_EQ(Loaded("/Magazine3"), 1);
}

// With a fire interval of 0.5 s, a burst that starts its timer at 0.3 s fires its first shot once the press
// has been held for more than 0.2 s; each way of stopping the burst starts the next one at 0.3 s again.
TEST_F(WeaponReloadTest, EveryBurstStartsItsFireTimerAtPointThree) {
  Store("countgun2", 20);
  Store("countboom", 1);
  Start();
  Weapons().Gun2();
  Weapons().timerdelaygun2 = 0.5f;
  auto burst = [&](const char* why) {
    const int before = Played().CountPlays("uzi_shot");
    Seconds(0.2 - 2 * kFrame);
    EXPECT_EQ(Played().CountPlays("uzi_shot"), before) << why;
    Seconds(3 * kFrame);
    EXPECT_EQ(Played().CountPlays("uzi_shot"), before + 1) << why;
  };
  Down(kField);
  Frames(1);
  Seconds(kFrame);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f + 2 * kFrame);
  Up(kField);
  Frames(1);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "released";
  Down(kField);
  burst("after a release");

  Weapons().Clickdown(1);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "an item armed";
  const int held = Played().CountPlays("uzi_shot");
  Weapons().istouchbuttonboom = false;
  Weapons().checkclickboom = false;
  burst("after disarming");
  EXPECT_EQ(Played().CountPlays("uzi_shot"), held + 1);

  Weapons().isstoptouche = true;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "firing suspended";
  Weapons().isstoptouche = false;
  burst("after the suspension");
}

}  // namespace
}  // namespace lanekeep::test
