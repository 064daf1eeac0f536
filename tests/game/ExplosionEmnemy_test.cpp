// The death-effect pools on the real engine: the pool chosen by type number, the first free effect taken,
// nothing shown when a pool is all in use, and the effect of a real death shown at the hit centre.
#include "game/enemies/ExplosionEmnemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/DamageFixture.h"

namespace lanekeep::test {
namespace {

class ExplosionEmnemyTest : public DamageTest {
 protected:
  void SetUp() override { LoadLevel(2); }

  ExplosionEmnemy& Effects() const { return *ExplosionEmnemy::Instance; }
  // The paths of every active effect of every pool.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    lk::Object* root = Find("/Level/Effects");
    for (std::size_t p = 0; p < root->ChildCount(); ++p) {
      lk::Object* pool = root->Child(p);
      for (std::size_t e = 0; e < pool->ChildCount(); ++e)
        if (pool->Child(e)->ActiveSelf()) out.push_back(pool->Name() + "/" + pool->Child(e)->Name());
    }
    return out;
  }
};

TEST_F(ExplosionEmnemyTest, FillsEachPoolWithItsChildrenInOrder) {
  ASSERT_EQ(Effects().ExTrasExEmnemy5.size(), 2u);
  EXPECT_EQ(Effects().ExTrasExEmnemy5[0]->Name(), "Ex5_1");
  EXPECT_EQ(Effects().ExTrasExEmnemy5[1]->Name(), "Ex5_2");
  EXPECT_EQ(Effects().ExTrasExEmnemy18.size(), 1u);
  EXPECT_EQ(Effects().ExTrasExPhuThuy.size(), 2u);
}

TEST_F(ExplosionEmnemyTest, ThePoolIsChosenByTypeNumber) {
  struct Case {
    int type;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {1, {"Pool1/Ex1_1"}},
      {9, {"Pool9/Ex9_1"}},
      {13, {"Pool13/Ex13_1"}},
      {14, {"Pool14/Ex14_1"}},
      {16, {"Pool14/Ex14_1"}},
      {17, {"Pool14/Ex14_1"}},
      {18, {"Pool18/Ex18_1"}},
      {0, {}},
      {19, {}},
      {-3, {}},
  };
  const glm::vec3 at(3.0f, -2.0f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    LoadLevel(2);
    Effects().SetEx(c.type, at);
    EXPECT_EQ(Shown(), c.shown);
    if (!c.shown.empty()) {
      EXPECT_TRUE(SamePlace(Find("/Level/Effects/" + c.shown[0])->GetTransform().Position(), at));
    }
  }
}

TEST_F(ExplosionEmnemyTest, AnExhaustedPoolShowsNothingAndNothingWaits) {
  const glm::vec3 a(1, 0, 0), b(2, 0, 0), c(3, 0, 0);
  Effects().SetEx(5, a);
  Effects().SetEx(5, b);
  Effects().SetEx(5, c);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pool5/Ex5_1", "Pool5/Ex5_2"}));
  EXPECT_TRUE(SamePlace(Find("/Level/Effects/Pool5/Ex5_1")->GetTransform().Position(), a));
  EXPECT_TRUE(SamePlace(Find("/Level/Effects/Pool5/Ex5_2")->GetTransform().Position(), b));
  Seconds(2.1);
  EXPECT_TRUE(Shown().empty()) << "the third effect was dropped, not queued";
  Effects().SetEx(5, c);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pool5/Ex5_1"}));
}

TEST_F(ExplosionEmnemyTest, TheWitchHasAPoolOfHerOwn) {
  const glm::vec3 at(0, 5, 0);
  Effects().SetPhuThuy(at);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PoolWitch/Witch1"}));
  Effects().SetPhuThuy(at);
  Effects().SetPhuThuy(at);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PoolWitch/Witch1", "PoolWitch/Witch2"}));
}

// A type-5 death takes the first effect of pool 5, at its hit centre; with a pool of two the third effect
// asked for shows nothing.
TEST_F(ExplosionEmnemyTest, RealDeathsTakeTheirTypesPoolAtTheHitCentre) {
  const std::string shield = "/Waves/Wave1/Goblin5";
  const glm::vec3 centre = Centre(shield);
  for (int i = 0; i < 3; ++i)
    HitAbove("Uzi", shield, 0.0f);
  ASSERT_TRUE(Enemy(shield).isdie);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pool5/Ex5_1"}));
  EXPECT_TRUE(SamePlace(Find("/Level/Effects/Pool5/Ex5_1")->GetTransform().Position(), centre));
  Enemy(shield).SetExEmnemy();
  Enemy(shield).SetExEmnemy();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pool5/Ex5_1", "Pool5/Ex5_2"}));
}

}  // namespace
}  // namespace lanekeep::test
