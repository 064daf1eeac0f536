// A hit shows on the enemy struck, on the real level 2: its body takes the flash colour for a moment when
// its health drops, then returns to its own colour; a paused level holds the flash.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/HitFlash.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"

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

}  // namespace
}  // namespace lanekeep::test
