// The frame-rate label and the turning light on the real engine, in a scene built by the test.
#include "game/misc/FPS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "game/GameFixture.h"
#include "game/misc/Light.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

class FPSTest : public GameTest {
 protected:
  FPSTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-ads") {}
  ~FPSTest() override { FPS::showLabel = false; }

  // A label object and an FPS pointing at it, refreshed every `interval` seconds.
  void Build(float interval) {
    auto label = engine.CreateObject("Label");
    text = label->AddComponent<lk::UiText>();
    auto meter = engine.CreateObject("FPS");
    fps = meter->AddComponent<FPS>();
    fps->SHOW = lk::MakeRef(text);
    fps->updateInterval = interval;
    engine.AddScene("fps", {label, meter});
  }

  lk::UiText* text = nullptr;
  FPS* fps = nullptr;
};

TEST_F(FPSTest, TheFirstRefreshShowsTenTimesTheTrueRateAndLaterOnesSettle) {
  FPS::showLabel = true;
  Build(0.5f);
  // Frames of 1/64 s add up to half a second exactly.
  constexpr float kDt = 1.0f / 64.0f;
  Frames(31, kDt);
  EXPECT_EQ(text->Text(), "") << "no refresh before half a second";
  Frames(1, kDt);
  // The smoothed frame time starts at 0: 0.1 x 1/64 s gives 640 frames a second for a true 64.
  EXPECT_EQ(text->Text(), "FPS : 640");
  Frames(32, kDt);
  EXPECT_EQ(text->Text(), "FPS : 337") << "1 / (0.0015625 + 0.1 x 0.0140625) = 336.8";
  Frames(32 * 80, kDt);
  EXPECT_EQ(text->Text(), "FPS : 64");
}

TEST_F(FPSTest, AnIntervalOfZeroRefreshesEveryFrame) {
  FPS::showLabel = true;
  Build(0.0f);
  const char* expected[] = {"FPS : 600", "FPS : 316", "FPS : 221"};
  for (const char* line : expected) {
    Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(text->Text(), line);
  }
}

TEST_F(FPSTest, TheLabelIsHiddenUnlessTheRunSwitchesItOn) {
  Build(0.5f);
  EXPECT_FALSE(text->GetObject().ActiveSelf());
}

TEST_F(FPSTest, ReLoadPlayWhilePausedReloadsTheSceneAndUnpauses) {
  ASSERT_TRUE(systems->Scenes().LoadSceneNow("later"));
  lk::Scene* scene = engine.FindScene("later");
  ASSERT_NE(scene, nullptr);
  auto marker = engine.CreateObject("AddedAfterLoad");
  auto* meter = marker->AddComponent<FPS>();
  engine.AddToScene(*scene, marker);
  ASSERT_NE(Find("AddedAfterLoad"), nullptr);
  engine.GetTime().timeScale = 0.0f;
  meter->ReLoadPlay();
  EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
  Frames(2);
  EXPECT_EQ(Find("AddedAfterLoad"), nullptr) << "the scene was loaded again from its file";
  EXPECT_NE(Find("Other"), nullptr);
}

TEST_F(FPSTest, TheLightTurnsFortyDegreesASecondClockwise) {
  auto object = engine.CreateObject("Light");
  object->AddComponent<Light>();
  object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
  engine.AddScene("light", {object});
  Frames(60, 1.0f / 60.0f);
  const glm::quat expected = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_NEAR(std::abs(glm::dot(object->GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f)
      << "10 degrees less 40 is -30 about z";
}

}  // namespace
}  // namespace lanekeep::test
