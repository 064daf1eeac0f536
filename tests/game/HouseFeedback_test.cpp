// The house answers a blow on the real level 2: it shakes and its bar flashes for a moment, then both come
// back to rest; below a quarter of its health a warning shows beside the bar until the house is healed.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/level/HouseFeedback.h"
#include "game/level/ManagerHeath.h"
#include "platform/Object.h"
#include "platform/ui/UiImage.h"

namespace lanekeep::test {
namespace {

class HouseFeedbackTest : public GameTest {
 protected:
  HouseFeedbackTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  void SetUp() override {
    Load("level2");
    Frames(2);
    feedback = Get<HouseFeedback>("/House");
    ASSERT_NE(feedback, nullptr);
    rest = Find("/House")->GetTransform().LocalPosition();
  }
  lk::UiImage& Bar() const { return *Get<lk::UiImage>("/Canvas/HouseBar/Fill"); }
  bool WarningShown() const { return Find("/Canvas/HouseBar/Warning")->ActiveSelf(); }

  HouseFeedback* feedback = nullptr;
  glm::vec3 rest{0.0f};
};

TEST_F(HouseFeedbackTest, ABlowShakesTheHouseAndFlashesTheBarThenBothRest) {
  const lk::Color own = Bar().GetColor();
  ManagerHeath::instance->AttackHouseHeath(0.05f);
  Frames(3);
  EXPECT_TRUE(feedback->IsShaking());
  EXPECT_NE(Find("/House")->GetTransform().LocalPosition().x, rest.x);
  EXPECT_NE(Bar().GetColor(), own);
  EXPECT_FALSE(WarningShown()) << "a house at 95 % is not low";

  Seconds(0.5);
  EXPECT_FALSE(feedback->IsShaking());
  EXPECT_EQ(Find("/House")->GetTransform().LocalPosition(), rest);
  EXPECT_EQ(Bar().GetColor(), own);
}

TEST_F(HouseFeedbackTest, APausedLevelHoldsTheShakeStill) {
  ManagerHeath::instance->AttackHouseHeath(0.05f);
  Frames(2);
  engine.GetTime().timeScale = 0.0f;
  const glm::vec3 held = Find("/House")->GetTransform().LocalPosition();
  Frames(60);  // a second of frames in which no game time passes
  EXPECT_EQ(Find("/House")->GetTransform().LocalPosition(), held);
  EXPECT_TRUE(feedback->IsShaking());
}

TEST_F(HouseFeedbackTest, TheWarningShowsBelowAQuarterUntilTheHouseIsHealed) {
  ManagerHeath::instance->AttackHouseHeath(0.7f);
  Frames(2);
  EXPECT_FALSE(WarningShown()) << "30 % left";
  ManagerHeath::instance->AttackHouseHeath(0.1f);
  Frames(2);
  EXPECT_TRUE(WarningShown()) << "20 % left";
  ManagerHeath::instance->FullHeath();
  Seconds(2.0);
  EXPECT_FALSE(WarningShown());
}

}  // namespace
}  // namespace lanekeep::test
