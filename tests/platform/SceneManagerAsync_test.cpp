// Asynchronous scene loads: progress that rises to ninety per cent and holds until activation is allowed,
// the priority that sets how many objects a frame builds, and routines waiting on a load.
#include "platform/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneManagerFixture.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace lk::test {
namespace {

TEST_F(SceneManagerTest, AsyncProgressRisesToNinetyHoldsUntilAllowedThenIsDone) {
  manager_->SetBackgroundPriority(LoadPriority::Low);
  EXPECT_EQ(manager_->BackgroundPriority(), LoadPriority::Low);
  ASSERT_TRUE(manager_->LoadSceneNow("level2"));
  auto operation = manager_->LoadSceneAsync("big");
  operation->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(operation->progress, 0.0f);

  // 60 objects (six copies of a ten-object prefab), 25 a frame at low priority.
  std::vector<float> progress;
  for (int frame = 0; frame < 6; ++frame) {
    Frame();
    progress.push_back(operation->progress);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(engine_.FindScene("big"), nullptr);
  }
  const float ninety = 0.9f;
  EXPECT_FLOAT_EQ(progress[0], ninety * 25.0f / 60.0f);
  EXPECT_FLOAT_EQ(progress[1], ninety * 50.0f / 60.0f);
  for (int i = 2; i < 6; ++i)
    EXPECT_FLOAT_EQ(progress[i], ninety) << i;
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");

  operation->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(operation->isDone);
  EXPECT_FALSE(operation->failed);
  EXPECT_FLOAT_EQ(operation->progress, 1.0f);
  EXPECT_EQ(Objects().size(), 60u);
  EXPECT_EQ(engine_.FindScene("level2"), nullptr);
  EXPECT_EQ(manager_->ActiveSceneName(), "big");
}

TEST_F(SceneManagerTest, PriorityChoosesHowManyObjectsAFrameBuilds) {
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::Low), 25);
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::BelowNormal), 50);
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::Normal), 100);
  EXPECT_EQ(SceneManager::ObjectsPerFrame(LoadPriority::High), 400);
  EXPECT_EQ(manager_->BackgroundPriority(), LoadPriority::Normal);

  // Normal priority builds all 60 objects in the first frame and activates at its end; additive keeps
  // the active scene.
  ASSERT_TRUE(manager_->LoadSceneNow("level2"));
  auto operation = manager_->LoadSceneAsync("big", LoadMode::Additive);
  Frame();
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(Objects().size(), 61u);
  EXPECT_EQ(manager_->ActiveSceneName(), "level2");
}

TEST_F(SceneManagerTest, RoutineWaitingForALoadResumesTheFrameAfterActivation) {
  ASSERT_TRUE(manager_->LoadSceneNow("level1"));
  std::shared_ptr<Object> holder = engine_.CreateObject("Loader");
  engine_.AddToScene(engine_.KeptScene(), holder);
  auto* waiter = holder->AddComponent<Waiter>();
  auto operation = manager_->LoadSceneAsync("level2");
  operation->allowSceneActivation = false;
  waiter->StartRoutine(waiter->Wait(operation, "level2"));

  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(waiter->resumedFrame, 0u);
  EXPECT_NE(engine_.FindScene("level1"), nullptr);

  operation->allowSceneActivation = true;
  Frame();
  const std::uint64_t activated = engine_.GetTime().frameCount;
  ASSERT_TRUE(operation->isDone);
  EXPECT_EQ(waiter->resumedFrame, 0u);
  Frame();
  EXPECT_EQ(waiter->resumedFrame, activated + 1);
  EXPECT_TRUE(waiter->sawScene);
}

}  // namespace
}  // namespace lk::test
