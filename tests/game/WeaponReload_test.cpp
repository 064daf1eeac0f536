// The reload sounds of the guns' animation events: from the gun head only, and only with sound on. The
// reloads themselves are the weapon controller's (Shot_test).
#include "game/arsenal/WeaponReload.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/GunsFixture.h"

namespace lanekeep::test {
namespace {

class WeaponReloadTest : public GunsTest {};

// One gun's reload: the object under /Turret, the animation event sent to it and the clip that
// must sound.
struct ReloadSoundCase {
  const char* name;
  const char* gun;
  const char* method;
  const char* clip;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReloadSoundCase; without it a failing case prints its parameter as raw bytes.
void PrintTo(const ReloadSoundCase& c, std::ostream* os) {
  *os << c.name;
}

class ReloadSound : public WeaponReloadTest, public ::testing::WithParamInterface<ReloadSoundCase> {};

TEST_P(ReloadSound, TheReloadEventSoundsFromTheGunHeadOnly) {
  Start();
  const ReloadSoundCase& c = GetParam();
  const std::string gun = std::string("/Turret/") + c.gun;
  // Both sends return 1, so the body handles the event too and stays silent by its own rule, not
  // because the message was lost. The final total of one play rules out an extra sound from either
  // send.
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
  // A stored 1 means sound off here; it is written before Start so that the guns come up with it.
  Store("soundsetting", 1);
  Start();
  Find("/Turret/ShotGun/Head")->SendMessage("ShotGunReload");
  EXPECT_EQ(Played().CountPlays("shotgun_reload"), 0);
}

}  // namespace
}  // namespace lanekeep::test
