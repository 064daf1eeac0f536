#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace lk::test {
namespace {

// Notes the game time of every call of its methods.
class Clock : public Component {
 public:
  // Shared by the Clock objects of one test and not owned here. Note uses it without a null check,
  // so it must be set before a method runs.
  static std::vector<std::string>* calls;
  // Invoke finds methods by these names, so a method left out here could not be scheduled.
  static void Describe(TypeBuilder<Clock>& t) {
    t.Method("Tick", &Clock::Tick).Method("Tock", &Clock::Tock).Method("Count", &Clock::Count);
    t.Method("ScheduleZero", &Clock::ScheduleZero).Method("Zero", &Clock::Zero);
  }
  void Tick() { Note("Tick"); }
  void Tock() { Note("Tock"); }
  void Count(int n) { Note("Count" + std::to_string(n)); }
  void Zero() { Note("Zero"); }
  // A zero-delay call made during the delayed-call phase runs in the next frame's phase.
  void ScheduleZero() {
    Note("ScheduleZero");
    Invoke("Zero", 0.0f);
  }

 private:
  void Note(const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "@%.3f", GetEngine().GetTime().time);
    calls->push_back(GetObject().Name() + "." + what + stamp);
  }
};
std::vector<std::string>* Clock::calls = nullptr;

class SchedulerTest : public EngineTest {
 protected:
  SchedulerTest() {
    Clock::calls = &calls;
    engine.Types().Register<Clock>("Clock");
    // Steps of 1/8 s add up exactly, so due times compare without rounding noise.
    engine.GetTime().maxDeltaTime = 1.0f;
  }
  ~SchedulerTest() override { Clock::calls = nullptr; }

  // The first call creates the scene around its object and later calls add to that scene, so a
  // test can have several clocks in one engine.
  Clock* Add(const std::string& name) {
    Clock* c = nullptr;
    auto o = Make<Clock>(name, &c);
    if (!scene) {
      scene = &engine.AddScene("s", {o});
    } else {
      engine.AddToScene(*scene, o);
    }
    return c;
  }

  Scene* scene = nullptr;
  std::vector<std::string> calls;
};

constexpr float kStep = 0.125f;

// Frames end at 0.125, 0.250 and 0.375. A delay of 0.2 is met at 0.250 and one of 0.3 at 0.375,
// where B comes before A because it was scheduled first.
TEST_F(SchedulerTest, CallsRunByDueTimeThenBySchedulingOrder) {
  Clock* a = Add("A");
  Clock* b = Add("B");
  b->Invoke("Tick", 0.3f);
  a->Invoke("Tock", 0.2f);
  a->Invoke("Tick", 0.3f);
  Frames(3, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Tock@0.250", "B.Tick@0.375", "A.Tick@0.375"}));
}

// Zero is scheduled at 0.125 with no delay and so is due at once, yet it runs at 0.250. This keeps
// a method that reschedules itself from holding up the frame forever.
TEST_F(SchedulerTest, ZeroDelayRunsInTheSameFramesPhaseButNotWhenScheduledInsideIt) {
  Clock* a = Add("A");
  a->Invoke("ScheduleZero", 0.0f);
  Frames(1, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.ScheduleZero@0.125"}));
  Frames(1, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.ScheduleZero@0.125", "A.Zero@0.250"}));
}

// After the first call at 0.125, a period of 0.05 puts two more due times, 0.175 and 0.225, before
// the frame at 0.250, which still adds a single call.
TEST_F(SchedulerTest, RepeatingCallFiresAtMostOncePerFrame) {
  Clock* a = Add("A");
  a->InvokeRepeating("Tick", 0.125f, 0.05f);
  Frames(1, kStep);
  EXPECT_EQ(calls.size(), 1u);
  // Two periods fall in each later frame: still one call per frame, the schedule catching up frame by frame.
  Frames(2, kStep);
  EXPECT_EQ(calls.size(), 3u);
  a->CancelInvoke("Tick");
  Frames(3, kStep);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(a->IsInvoking("Tick"));
}

// Ten frames reach 1.250 and the next call would be due at 1.375, so three calls are expected.
TEST_F(SchedulerTest, RepeatingCallKeepsItsPeriod) {
  Clock* a = Add("A");
  a->InvokeRepeating("Tick", 0.25f, 0.375f);
  Frames(10, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Tick@0.250", "A.Tick@0.625", "A.Tick@1.000"}));
}

TEST_F(SchedulerTest, NothingRunsAtTimeScaleZeroAndTheWaitResumesAfter) {
  Clock* a = Add("A");
  a->Invoke("Tick", 0.2f);
  Frames(1, kStep);
  engine.GetTime().timeScale = 0.0f;
  Frames(20, kStep);
  EXPECT_TRUE(calls.empty());
  // Twenty frames passed without moving game time. The call due at 0.2 therefore runs in the first
  // frame after the scale is restored, at 0.250.
  EXPECT_EQ(engine.GetTime().time, 0.125);
  engine.GetTime().timeScale = 1.0f;
  Frames(1, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Tick@0.250"}));
}

TEST_F(SchedulerTest, CallsKeepRunningOnInactiveObjectsAndDropWithRemovedOnes) {
  Clock* a = Add("A");
  Clock* b = Add("B");
  a->InvokeRepeating("Tick", 0.125f, 0.125f);
  b->InvokeRepeating("Tick", 0.125f, 0.125f);
  // Hiding leaves A's schedule alone, while removing B drops its call, so one entry is still
  // pending at the end.
  a->GetObject().Hide();
  b->GetObject().Remove();
  Frames(2, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Tick@0.125", "A.Tick@0.250"}));
  EXPECT_EQ(engine.GetScheduler().Pending(), 1u);
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherCallsAndCancelAllClearsTheScript) {
  Clock* a = Add("A");
  a->Invoke("Tick", 0.125f);
  a->Invoke("Tock", 0.125f);
  a->Invoke("Tick", 0.25f);
  // Cancels both waiting Ticks, the one due at 0.125 and the one due at 0.25.
  a->CancelInvoke("Tick");
  EXPECT_TRUE(a->IsInvoking("Tock"));
  Frames(3, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Tock@0.125"}));
  a->Invoke("Tick", 0.1f);
  a->InvokeRepeating("Tock", 0.1f, 0.1f);
  a->CancelInvoke();
  Frames(3, kStep);
  // The one entry is the Tock from the first half; neither call scheduled since then ran.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(engine.GetScheduler().Pending(), 0u);
}

TEST_F(SchedulerTest, UnknownMethodIsLoggedAndMethodsWithAnArgumentGetZero) {
  Clock* a = Add("A");
  a->Invoke("NoSuchMethod", 0.1f);
  // The name is checked at the time of Invoke, so the mistake is logged before a frame runs and
  // nothing is queued.
  EXPECT_TRUE(log.Contains("has no method \"NoSuchMethod\""));
  EXPECT_EQ(engine.GetScheduler().Pending(), 0u);
  a->Invoke("Count", 0.0f);
  Frames(1, kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Count0@0.125"}));
}

TEST_F(SchedulerTest, TracedCallsNameTheMethodTheObjectAndTheGameTime) {
  std::vector<std::string> lines;
  engine.SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  Add("A")->Invoke("Tick", 0.5f);
  Frames(4, kStep);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[t=0.500] call Clock.Tick on /A"), lines.end());
}

}  // namespace
}  // namespace lk::test
