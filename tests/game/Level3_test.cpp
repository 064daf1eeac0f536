// Level 3 brings the fire bottle: its first wave is the demonstration wave, a fire-bottle gift with two club
// goblins. Shot open, the gift makes the fire bottle the player's for good and presents its icon; tapped, the
// icon flies to the fire button, shows it and lets the wave end. A player who owns the fire bottle already
// never sees that wave. Played on the real level 3.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameFixture.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Object.h"

namespace lanekeep::test {
namespace {

class Level3Test : public GameTest {
 protected:
  Level3Test() : GameTest(LANEKEEP_ASSETS_DIR) {}

  bool InCurrentWave(const lk::Object* member) const {
    const auto& wave = ManagerEmnemy::Instance->SumEmnemyAttack;
    return std::any_of(wave.begin(), wave.end(), [&](const auto& m) { return m.Get() == member; });
  }
};

TEST_F(Level3Test, TheGiftOfTheDemonstrationWaveGivesTheFireBottleAndEndsWithTheIconsFlight) {
  Load("level3");
  Frames(2);
  lk::Object& gift = *Find("/Waves/Wave1/Gift");
  ASSERT_TRUE(gift.ActiveSelf()) << "the demonstration wave came first";
  EXPECT_TRUE(InCurrentWave(&gift));
  EXPECT_EQ(ManagerEmnemy::Instance->SumEmnemy.size(), 7u);

  // A shotgun impact on the gift opens it.
  lk::Object& blast = *Find("/Pools/Blasts/Blasts0");
  const glm::vec3 box = Find("/Waves/Wave1/Gift/Box")->GetTransform().Position();
  blast.GetTransform().SetPosition({box.x, box.y + 0.4f, 0.0f});
  blast.SetActive(true);
  Frames(3);
  EXPECT_EQ(settings.Read("fire"), 1) << "the fire bottle is the player's for good";
  lk::Object& icon = *Find("/Manager/Reveals/UnlockFire");
  ASSERT_TRUE(icon.ActiveSelf()) << "the unlock icon presents itself";
  EXPECT_TRUE(InCurrentWave(&gift)) << "the wave waits for the icon";

  icon.GetComponent<UnlockIcon>()->OnPointerDown();
  ASSERT_TRUE(RunUntil([&] { return !icon.ActiveSelf(); }, 5.0)) << "the icon never reached its button";
  EXPECT_TRUE(Find("/Canvas/ItemsBar/Fire")->ActiveSelf()) << "the fire button shows";
  EXPECT_FALSE(InCurrentWave(&gift)) << "the gift left the wave";
}

TEST_F(Level3Test, APlayerWhoOwnsTheFireBottleNeverSeesTheDemonstrationWave) {
  settings.Write("fire", 1);
  Load("level3");
  Frames(2);
  EXPECT_FALSE(Find("/Waves/Wave1/Gift")->ActiveSelf());
  EXPECT_EQ(ManagerEmnemy::Instance->SumEmnemy.size(), 6u);
  EXPECT_TRUE(Find("/Waves/Wave2/Goblin1 (3)")->ActiveSelf()) << "the first plain wave came at once";
}

}  // namespace
}  // namespace lanekeep::test
