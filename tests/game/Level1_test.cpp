// Level 1, the tutorial, played on the real scene: no wave comes until the third intro target is hit (the
// arrow hint goes at the first hit, the tap hint at the third); the first wave is the demonstration wave
// with the bomb's gift, which a player who owns the bomb never sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameFixture.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/level/ManagerHeath.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Object.h"

namespace lanekeep::test {
namespace {

class Level1Test : public GameTest {
 protected:
  Level1Test() : GameTest(LANEKEEP_ASSETS_DIR) {}

  // A shotgun impact (blast `n` of the pool) on the bullseye of intro target `target`, as a tap there shows
  // one; the blast stays a few physics steps, then goes.
  void HitTarget(int target, int n) {
    const glm::vec3 at = Find("/Intro/Intro" + std::to_string(target))->GetTransform().Position();
    lk::Object& blast = *Find("/Pools/Blasts/Blasts" + std::to_string(n));
    blast.GetTransform().SetPosition({at.x, at.y + 0.92f, 0.0f});
    blast.SetActive(true);
    Frames(3);
    blast.SetActive(false);
    Frames(1);
  }
  // Wave members shown on the field.
  std::vector<std::string> ShownMembers() const {
    std::vector<std::string> shown;
    const lk::Object& waves = *Find("/Waves");
    for (std::size_t w = 0; w < waves.ChildCount(); ++w)
      for (std::size_t m = 0; m < waves.Child(w)->ChildCount(); ++m)
        if (waves.Child(w)->Child(m)->ActiveSelf())
          shown.push_back(waves.Child(w)->Name() + "/" + waves.Child(w)->Child(m)->Name());
    return shown;
  }
  bool Shown(const std::string& path) const { return Find(path)->ActiveSelf(); }
};

TEST_F(Level1Test, NoWaveComesBeforeTheThirdIntroHitAndTheDemonstrationWaveComesAfter) {
  Load("level1");
  Frames(2);
  EXPECT_TRUE(Shown("/Hints/Tap"));
  EXPECT_TRUE(Shown("/Hints/Arrow"));
  // Waiting does not bring a wave: the tutorial waits for the player.
  Seconds(20.0);
  EXPECT_EQ(ShownMembers(), std::vector<std::string>{});
  EXPECT_FALSE(ManagerHeath::instance->ismove);

  HitTarget(1, 0);
  EXPECT_FALSE(Shown("/Intro/Intro1"));
  EXPECT_FALSE(Shown("/Hints/Arrow")) << "the arrow goes at the first hit";
  EXPECT_TRUE(Shown("/Hints/Tap"));
  HitTarget(2, 1);
  Seconds(5.0);
  EXPECT_EQ(ShownMembers(), std::vector<std::string>{}) << "two hits of three bring nothing";
  EXPECT_TRUE(Shown("/Hints/Tap"));

  HitTarget(3, 2);
  EXPECT_EQ(ManagerEmnemy::Instance->countObj, 0);
  EXPECT_FALSE(Shown("/Hints/Tap")) << "the hand goes at the third hit";
  EXPECT_EQ(ShownMembers(),
            (std::vector<std::string>{"Wave1/Gift", "Wave1/Goblin1 (1)", "Wave1/Goblin1 (2)"}));
  EXPECT_TRUE(ManagerHeath::instance->ismove);
  EXPECT_EQ(ManagerEmnemy::Instance->SumEmnemy.size(), 5u);
}

TEST_F(Level1Test, TheGiftOfTheDemonstrationWaveGivesTheBomb) {
  Load("level1");
  Frames(2);
  for (int target = 1; target <= 3; ++target)
    HitTarget(target, target - 1);
  ASSERT_TRUE(Shown("/Waves/Wave1/Gift"));
  const glm::vec3 box = Find("/Waves/Wave1/Gift/Box")->GetTransform().Position();
  lk::Object& blast = *Find("/Pools/Blasts/Blasts0");
  blast.GetTransform().SetPosition({box.x, box.y + 0.4f, 0.0f});
  blast.SetActive(true);
  Frames(3);
  EXPECT_EQ(settings.Read("boom"), 1) << "the bomb is the player's for good";
  lk::Object& icon = *Find("/Manager/Reveals/UnlockBoom");
  ASSERT_TRUE(icon.ActiveSelf());
  icon.GetComponent<UnlockIcon>()->OnPointerDown();
  ASSERT_TRUE(RunUntil([&] { return !icon.ActiveSelf(); }, 5.0)) << "the icon never reached its button";
  EXPECT_TRUE(Shown("/Canvas/ItemsBar/Bomb")) << "the bomb button shows";
}

TEST_F(Level1Test, APlayerWhoOwnsTheBombNeverSeesTheDemonstrationWave) {
  settings.Write("boom", 1);
  Load("level1");
  Frames(2);
  EXPECT_EQ(ManagerEmnemy::Instance->SumEmnemy.size(), 4u);
  Seconds(5.0);
  EXPECT_EQ(ShownMembers(), std::vector<std::string>{}) << "the intro targets still come first";
  for (int target = 1; target <= 3; ++target)
    HitTarget(target, target - 1);
  EXPECT_FALSE(Shown("/Waves/Wave1/Gift"));
  EXPECT_EQ(ShownMembers(),
            (std::vector<std::string>{"Wave2/Goblin1 (3)", "Wave2/Goblin1 (4)", "Wave2/Goblin1 (5)"}));
}

}  // namespace
}  // namespace lanekeep::test
