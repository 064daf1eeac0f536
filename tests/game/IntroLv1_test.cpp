/*
 * Plays the tutorial level's three intro targets by moving blast objects onto them and checks
 * which hits count, how the hints change and which wave follows. Each test calls Start first, then
 * Hit, which drives the frames in which contacts happen. The results are read from the spawner,
 * the hint objects and ManagerHeath. A stored setting has to be written before Start, so that it
 * is in place when the level loads.
 */
#include "game/enemies/IntroLv1.h"

#include <gtest/gtest.h>

#include <string>

#include "EnemyFixture.h"
#include "game/level/ManagerHeath.h"
#include "platform/Engine.h"
#include "platform/Settings.h"

namespace lanekeep::test {
namespace {

// The tutorial level with its three intro targets and one blast object of each hit tag, all with contact
// areas: a hit is a blast shown on a target, touching it in the next physics step.
class IntroLv1Test : public EnemyTest {
 protected:
  void Start() {
    Load("level1");
    Frames(1);
  }
  // Shows the blast of `tag` on intro target `n` for a few physics steps, then puts it away.
  void Hit(const std::string& tag, int n) {
    // The tag doubles as the blast's object name. The blast is moved before it is shown, so it
    // first appears on the target, and hidden afterwards so that a later hit can show it afresh.
    lk::Object& blast = *Find("/Blasts/" + tag);
    blast.GetTransform().SetPosition(Find(Target(n))->GetTransform().Position());
    blast.Show();
    Frames(3);
    blast.Hide();
    Frames(1);
  }
  static std::string Target(int n) { return "/Intro/Intro" + std::to_string(n); }
  bool Active(const std::string& path) const { return Find(path)->ActiveSelf(); }
};

struct TagCase {
  const char* tag;
  bool counts;
};

class IntroHitTest : public IntroLv1Test, public ::testing::WithParamInterface<TagCase> {};

// With "bum" the count goes from 3 to 2 and target 1 and the arrow vanish; with "bumfire" it stays
// 3 and both remain. Target 2 is untouched either way.
TEST_P(IntroHitTest, ShotsAndTheBombCountFireAndFreezerDoNot) {
  const TagCase& c = GetParam();
  Start();
  Hit(c.tag, 1);
  EXPECT_EQ(Spawner().countObj, c.counts ? 2 : 3);
  EXPECT_EQ(Active(Target(1)), !c.counts);
  EXPECT_EQ(Active("/Level/Hints/Arrow"), !c.counts);
  EXPECT_TRUE(Active(Target(2)));
}

INSTANTIATE_TEST_SUITE_P(Tags, IntroHitTest,
                         ::testing::Values(TagCase{"bum", true}, TagCase{"bum2", true}, TagCase{"bum3", true},
                                           TagCase{"bumboom", true}, TagCase{"bumfire", false},
                                           TagCase{"itemtulanh", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(IntroLv1Test, TheHintsGoInOrderAndTheThirdHitSendsTheFirstWave) {
  Start();
  Hit("bum", 1);
  EXPECT_FALSE(Active("/Level/Hints/Arrow"));
  EXPECT_TRUE(Active("/Level/Hints/Tap"));
  EXPECT_TRUE(Spawner().SumEmnemyAttack.empty());

  // The fire blast must neither count nor use up target 2: the "bum2" hit after it still takes the
  // count from 2 to 1.
  Hit("bumfire", 2);
  Hit("bum2", 2);
  EXPECT_EQ(Spawner().countObj, 1);
  EXPECT_TRUE(Active("/Level/Hints/Tap"));
  EXPECT_TRUE(Spawner().SumEmnemyAttack.empty());
  EXPECT_FALSE(ManagerHeath::instance->ismove);

  Hit("bumboom", 3);
  EXPECT_EQ(Spawner().countObj, 0);
  EXPECT_FALSE(Active("/Level/Hints/Tap"));
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), (std::vector<std::string>{"Goblin1 (3)", "GiftBoom"}));
  EXPECT_TRUE(Active("/Level/Waves/Demo1/Goblin1 (3)"));
  EXPECT_TRUE(ManagerHeath::instance->ismove);
}

// Hit still finds the hidden target and places the blast there, yet the count stays at 3 - 1 = 2.
TEST_F(IntroLv1Test, ATargetAlreadyHitCountsNoMore) {
  Start();
  Hit("bum", 1);
  Hit("bum", 1);
  Hit("bum3", 1);
  EXPECT_EQ(Spawner().countObj, 2);
}

TEST_F(IntroLv1Test, WithTheBombOwnedThreeHitsSendTheFirstRemainingWave) {
  settings.Write("boom", 1);
  Start();
  EXPECT_FLOAT_EQ(ManagerHeath::instance->count, 4.0f);
  for (int n = 1; n <= 3; ++n)
    Hit("bum", n);
  EXPECT_EQ(Names(Spawner().SumEmnemyAttack), (std::vector<std::string>{"Goblin1", "Goblin1 (2)"}));
  EXPECT_FALSE(Active("/Level/Waves/Demo1/Goblin1 (3)"));
  EXPECT_EQ(Spawner().indexcountspawn, 3);
}

}  // namespace
}  // namespace lanekeep::test
