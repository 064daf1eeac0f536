// The turret of the real level 2 sounds its reloads: a shotgun shell coming back into the clip and a
// magazine loaded into the Uzi or the M16 each play that gun's reload sound once (from the gun's head; its
// body plays the same animation silently), and nothing is logged about an event without a method.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "platform/Object.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

namespace lanekeep::test {
namespace {

struct ReloadCase {
  const char* name;
  int gun;                // 1 shotgun, 2 Uzi, 3 M16
  double holdSeconds;     // how long the trigger is held on the field
  double waitSeconds;     // then how long the game runs on
  std::string_view clip;  // the reload sound's clip names start with this
  std::string_view others[2];
};
void PrintTo(const ReloadCase& c, std::ostream* os) {
  *os << c.name;
}

class GunReloadSoundTest : public GameTest, public ::testing::WithParamInterface<ReloadCase> {
 protected:
  GunReloadSoundTest() : GameTest(LANEKEEP_ASSETS_DIR) {
    settings.Write("gun2", 1);
    settings.Write("gun3", 1);
    settings.Write("countgun2", 100);
    settings.Write("countgun3", 100);
  }
  int PlaysStartingWith(std::string_view prefix) {
    int plays = 0;
    for (const lk::PlayRecord& play : Played().Plays())
      plays += play.clip.starts_with(prefix) ? 1 : 0;
    return plays;
  }
};

TEST_P(GunReloadSoundTest, EachReloadPlaysItsGunsSoundOnce) {
  const ReloadCase& c = GetParam();
  Load("level2");
  Frames(2);
  ASSERT_NE(Shot::instance, nullptr);
  if (c.gun == 2) Shot::instance->Gun2();
  if (c.gun == 3) Shot::instance->Gun3();
  Frames(2);
  // Choosing a gun fills its magazine at once and silently.
  EXPECT_EQ(PlaysStartingWith(c.clip), 0);

  const glm::vec2 screen = lk::Camera::Main(engine)->WorldToScreen({4.0f, 0.35f, 0.0f});
  systems->GetInput().Push({lk::PointerAction::Down, lk::PointerEvent::kMouse, screen});
  Seconds(c.holdSeconds);
  systems->GetInput().Push({lk::PointerAction::Up, lk::PointerEvent::kMouse, screen});
  Seconds(c.waitSeconds);

  // One shotgun shell comes back 1.4 s after the shot; an emptied magazine is loaded again 1.5 s after it
  // ran dry while the trigger is held. Each load is one reload sound, not two.
  EXPECT_EQ(PlaysStartingWith(c.clip), 1);
  for (std::string_view other : c.others)
    EXPECT_EQ(PlaysStartingWith(other), 0) << other;
  for (const std::string& line : log.Captured())
    EXPECT_EQ(line.find("event"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Guns, GunReloadSoundTest,
    ::testing::Values(
        // A tap fires one shell; the first comes back 1.4 s later and the clip is full again.
        ReloadCase{"shotgun", 1, 0.05, 1.5, "shotgun_reload", {"uzi_reload", "m16_reload"}},
        // Ten rounds at 0.1 s empty the magazine in about a second; 1.5 s later it is loaded again.
        ReloadCase{"uzi", 2, 2.9, 0.2, "uzi_reload", {"shotgun_reload", "m16_reload"}},
        ReloadCase{"m16", 3, 3.9, 0.2, "m16_reload", {"shotgun_reload", "uzi_reload"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lanekeep::test
