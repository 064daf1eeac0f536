// A hit shows on the enemy struck, on the real level 2: its body takes the flash colour for a moment when
// its health drops, then returns to its own colour; a paused level holds the flash.
#include <gtest/gtest.h>

#include <string>

#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/HitFlash.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

class HitFlashTest : public GameTest {
 protected:
  HitFlashTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  void SetUp() override {
    Load("level2");
    ASSERT_TRUE(RunUntil([&] { return (enemy = FirstWalkingGoblin()) != nullptr; }, 10.0))
        << "no goblin came";
    Frames(2);
    flash = enemy->GetObject().GetComponent<HitFlash>();
    ASSERT_NE(flash, nullptr) << enemy->GetObject().Name() << " has no hit flash";
    ASSERT_TRUE(flash->body);
    own = flash->body->color;
  }

  // The first wave member on the field: the waves hold their members, which walk once spawned.
  GoblinControler* FirstWalkingGoblin() const {
    const lk::Object* waves = Find("/Waves");
    for (std::size_t w = 0; waves && w < waves->ChildCount(); ++w) {
      const lk::Object* wave = waves->Child(w);
      for (std::size_t m = 0; m < wave->ChildCount(); ++m) {
        lk::Object* member = wave->Child(m);
        if (auto* goblin = member->GetComponent<GoblinControler>(); goblin && member->ActiveInHierarchy())
          return goblin;
      }
    }
    return nullptr;
  }

  GoblinControler* enemy = nullptr;
  HitFlash* flash = nullptr;
  lk::Color own{1.0f};
};

TEST_F(HitFlashTest, AHitFlashesTheBodyForAMoment) {
  enemy->dameGoblin -= 10.0f;
  Frames(1);
  EXPECT_TRUE(flash->IsFlashing());
  EXPECT_NE(flash->body->color, own);
  EXPECT_EQ(flash->body->color.a, own.a);
  Seconds(0.3);
  EXPECT_FALSE(flash->IsFlashing());
  EXPECT_EQ(flash->body->color, own);
}

TEST_F(HitFlashTest, NoHitNoFlashAndAPauseHoldsIt) {
  Seconds(0.5);
  EXPECT_FALSE(flash->IsFlashing()) << "walking is no hit";
  enemy->dameGoblin -= 10.0f;
  Frames(1);
  engine.GetTime().timeScale = 0.0f;
  Frames(30);
  EXPECT_TRUE(flash->IsFlashing());
  engine.GetTime().timeScale = 1.0f;
  Seconds(0.3);
  EXPECT_EQ(flash->body->color, own);
}

// The number over an enemy is its coin reward, and it reads as one: a coin shows beside it.
TEST_F(HitFlashTest, TheRewardOverAnEnemyShowsWithACoin) {
  const lk::Object& goblin = enemy->GetObject();
  const lk::Object* coin = nullptr;
  const lk::Object* icon = nullptr;
  for (std::size_t i = 0; i < goblin.ChildCount(); ++i) {
    const lk::Object* bar = goblin.Child(i);
    if (bar->Name() != "Bar") continue;
    for (std::size_t j = 0; j < bar->ChildCount(); ++j) {
      if (bar->Child(j)->Name() == "Coin") coin = bar->Child(j);
    }
  }
  ASSERT_NE(coin, nullptr);
  for (std::size_t i = 0; i < coin->ChildCount(); ++i) {
    if (coin->Child(i)->Name() == "Icon") icon = coin->Child(i);
  }
  ASSERT_NE(icon, nullptr) << "no coin beside the reward";
  EXPECT_TRUE(icon->ActiveInHierarchy());
  ASSERT_NE(icon->GetComponent<lk::UiImage>(), nullptr);
  EXPECT_EQ(icon->GetComponent<lk::UiImage>()->sprite, "coin_icon");
  EXPECT_EQ(coin->GetComponent<lk::UiText>()->Text(), std::to_string(enemy->CoinIndex));
}

}  // namespace
}  // namespace lanekeep::test
