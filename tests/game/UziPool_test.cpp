// A held Uzi or M16 in the real level 2 spends one cartridge for each bullet that flies: the pools hold as
// many bullets as can be in the air at once (the Uzi fires every 0.1 s and a bullet crosses the field in up
// to 0.85 s), so no tick spends a cartridge on an empty pool.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <set>
#include <string>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

namespace lanekeep::test {
namespace {

struct HeldGun {
  const char* name;
  int gun;            // 2 Uzi, 3 M16
  const char* owned;  // the availability key
  const char* stock;  // the stored cartridges
  const char* pool;   // its bullets
};

class UziPoolTest : public GameTest, public ::testing::WithParamInterface<HeldGun> {
 protected:
  UziPoolTest() : GameTest(LANEKEEP_ASSETS_DIR) {
    settings.Write(GetParam().owned, 1);
    settings.Write(GetParam().stock, 200);
  }
};

TEST_P(UziPoolTest, AHeldTriggerSpendsOneCartridgePerBulletThatFlies) {
  const HeldGun& c = GetParam();
  Load("level2");
  Frames(2);
  c.gun == 2 ? Shot::instance->Gun2() : Shot::instance->Gun3();
  Frames(2);
  // Hold far right, where a bullet flies longest.
  const glm::vec2 screen = lk::Camera::Main(engine)->WorldToScreen({8.0f, 1.6f, 0.0f});
  systems->GetInput().Push({lk::PointerAction::Down, lk::PointerEvent::kMouse, screen});
  Frames(30);  // the first magazine loads
  const int before = settings.Read(c.stock);
  const lk::Object& pool = *Find(std::string("/Pools/") + c.pool);
  std::set<const lk::Object*> wasActive;  // bullets already on their way were paid for before
  for (std::size_t i = 0; i < pool.ChildCount(); ++i)
    if (pool.Child(i)->ActiveSelf()) wasActive.insert(pool.Child(i));
  int flown = 0;
  int emptied = 0;  // magazines run dry
  const auto& icons = c.gun == 2 ? Shot::instance->IgShot2 : Shot::instance->IgShot3;
  const auto loaded = [&] { return icons.front()->ActiveInHierarchy(); };
  bool wasLoaded = loaded();
  for (int frame = 0; frame < 5 * 60; ++frame) {
    Frames(1);
    if (wasLoaded && !loaded()) ++emptied;
    wasLoaded = loaded();
    for (std::size_t i = 0; i < pool.ChildCount(); ++i) {
      const lk::Object* bullet = pool.Child(i);
      const bool active = bullet->ActiveSelf();
      if (active && !wasActive.count(bullet)) ++flown;
      if (active)
        wasActive.insert(bullet);
      else
        wasActive.erase(bullet);
    }
  }
  const int spent = before - settings.Read(c.stock);
  systems->GetInput().Push({lk::PointerAction::Up, lk::PointerEvent::kMouse, screen});
  Frames(2);
  EXPECT_GT(spent, 10) << "the gun did not fire while held";
  EXPECT_GE(emptied, 1);
  EXPECT_EQ(spent, flown + emptied) << "cartridges were spent with every bullet in flight";
}

INSTANTIATE_TEST_SUITE_P(Guns, UziPoolTest,
                         ::testing::Values(HeldGun{"Uzi", 2, "gun2", "countgun2", "Bullets2"},
                                           HeldGun{"M16", 3, "gun3", "countgun3", "Bullets3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lanekeep::test
