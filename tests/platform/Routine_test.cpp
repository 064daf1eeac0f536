/*
 * Checks when routines run, wait and end as the engine steps through its frames. Each test starts
 * coroutines on a Walker, drives frames of a fixed length and compares the notes left behind,
 * which carry the frame number. A routine runs up to its first wait inside StartRoutine, and later
 * steps happen in frames. Hiding or removing the object ends its routines for good.
 */
#include "platform/Routine.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace lk::test {
namespace {

// A script whose routines write what they did, with the frame number, into a list.
class Walker : public Component {
 public:
  std::vector<std::string> steps;

  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Note("frame" + std::to_string(i));
      co_await NextFrame{};
    }
    Note("done");
  }
  Routine Seconds(double s) {
    Note("before");
    co_await WaitSeconds{s};
    Note("after");
  }
  // Taken by value, so the coroutine's own copy of the pointer keeps the operation alive while it
  // waits.
  Routine Load(std::shared_ptr<AsyncOperation> op) {
    co_await op;
    Note("loaded");
  }
  Routine HideSelf() {
    Note("hiding");
    GetObject().Hide();
    co_await NextFrame{};
    Note("never");
  }

  void Note(const std::string& what) {
    steps.push_back(what + "#" + std::to_string(GetEngine().GetTime().frameCount));
  }
};

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() {
    // The test keeps its own hold on the object, so that its notes stay readable after it is removed.
    held = Make<Walker>("W", &walker);
    engine.AddScene("s", {held});
    // Lets steps of 0.125 s pass without being cut short by the cap on frame time.
    engine.GetTime().maxDeltaTime = 1.0f;
  }
  Walker* walker = nullptr;
  std::shared_ptr<Object> held;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOneStepPerFrame) {
  walker->StartRoutine(walker->Frames(2));
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"frame0#0"}));
  Frames(3, 0.125f);
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"frame0#0", "frame1#1", "done#2"}));
  EXPECT_EQ(engine.Routines().Running(), 0u);
}

TEST_F(RoutineTest, SecondsRunOnGameTimeAndEvenZeroWaitsAFrame) {
  walker->StartRoutine(walker->Seconds(0.5));
  // 0.5 s takes four frames of 0.125 s. Three give 0.375 s, so the routine still waits; these
  // fractions are exact in binary, so no rounding shifts the frame.
  Frames(3, 0.125f);
  EXPECT_EQ(walker->steps.back(), "before#0");
  Frames(1, 0.125f);
  EXPECT_EQ(walker->steps.back(), "after#4");

  walker->steps.clear();
  walker->StartRoutine(walker->Seconds(0.0));
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"before#4"}));
  Frames(1, 0.125f);
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"before#4", "after#5"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsRoutines) {
  walker->StartRoutine(walker->Frames(1));
  engine.GetTime().timeScale = 0.0f;
  // Frames are still counted while time stands still, so the routine ends in frame 6 and not in
  // frame 1.
  Frames(5, 0.125f);
  EXPECT_EQ(walker->steps.size(), 1u);
  engine.GetTime().timeScale = 1.0f;
  Frames(1, 0.125f);
  EXPECT_EQ(walker->steps.back(), "done#6");
}

TEST_F(RoutineTest, WaitingForALoadResumesTheFrameAfterItIsDone) {
  auto op = std::make_shared<AsyncOperation>();
  walker->StartRoutine(walker->Load(op));
  Frames(3, 0.125f);
  EXPECT_TRUE(walker->steps.empty());
  op->isDone = true;
  Frames(1, 0.125f);
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"loaded#4"}));
}

TEST_F(RoutineTest, DeactivationAndRemovalStopRoutines) {
  walker->StartRoutine(walker->Frames(5));
  Frames(1, 0.125f);
  walker->GetObject().Hide();
  // Showing the object again does not bring back the routine that hiding it stopped.
  walker->GetObject().Show();
  Frames(3, 0.125f);
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"frame0#0", "frame1#1"}));

  walker->StartRoutine(walker->HideSelf());
  Frames(2, 0.125f);
  EXPECT_EQ(walker->steps.back(), "hiding#4") << "a routine that hides its own object ends at its next wait";
  EXPECT_EQ(engine.Routines().Running(), 0u);

  walker->GetObject().Show();
  walker->StartRoutine(walker->Frames(5));
  walker->GetObject().Remove();
  Frames(2, 0.125f);
  EXPECT_EQ(walker->steps.back(), "frame0#6");
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedBeforeAnyOfItRuns) {
  walker->GetObject().Hide();
  // The call to Frames(1) only creates the coroutine; its body has not begun, so a refusal leaves
  // no note. The id 0 means not started.
  EXPECT_EQ(walker->StartRoutine(walker->Frames(1)), 0u);
  EXPECT_TRUE(walker->steps.empty());
  EXPECT_TRUE(log.Contains("cannot start on an inactive object"));
}

TEST_F(RoutineTest, StopByIdEndsOnlyThatRoutine) {
  const RoutineId first = walker->StartRoutine(walker->Frames(3));
  walker->StartRoutine(walker->Seconds(0.25));
  walker->StopRoutine(first);
  // The stopped routine had already made its first note at the start. The other one waits 0.25 s,
  // two frames, and is not disturbed.
  Frames(2, 0.125f);
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"frame0#0", "before#0", "after#2"}));
}

}  // namespace
}  // namespace lk::test
