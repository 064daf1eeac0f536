// Animation events: every loop in time order, several loops in one frame, state entry, events no
// component takes, tracing, an event that stops its own object, copies of templates, animators added late.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AnimationSystemFixture.h"

namespace lk::test {
namespace {

// --- Events ---

TEST_F(AnimationSystemTest, EventsFireOnEveryLoopInTimeOrder) {
  EventLog* events = nullptr;
  Animated("Ticker", "events", &events);
  Frames(1);   // entry: the events at time 0
  Frames(78);  // 1.3 s of a 0.45 s looping clip: three loops begun
  EXPECT_EQ(events->calls, (Calls{"LoopStart", "Tick(1)", "Tick(7)", "LoopStart", "Tick(1)", "Tick(7)",
                                  "LoopStart", "Tick(1)", "Tick(7)"}));
}

TEST_F(AnimationSystemTest, AFrameThatCrossesSeveralLoopsFiresEveryCrossing) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Ticker", "events", &events);
  anim->SetSpeed(8.0f);  // 0.8 s of clip per 0.1 s frame
  Frames(1, 0.1f);
  EXPECT_EQ(events->calls, Calls{"LoopStart"});
  events->calls.clear();
  Frames(1, 0.1f);
  EXPECT_EQ(events->calls, (Calls{"Tick(1)", "Tick(7)", "LoopStart", "Tick(1)", "Tick(7)"}));
  events->calls.clear();
  Frames(1, 0.1f);
  EXPECT_EQ(events->calls, (Calls{"LoopStart", "Tick(1)", "Tick(7)", "LoopStart", "Tick(1)"}));
}

TEST_F(AnimationSystemTest, EnteringAStateFiresItsEventsAtTimeZero) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Ticker", "events", &events);
  Frames(1);
  events->calls.clear();
  anim->SetTrigger("go");
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "other");
  EXPECT_EQ(events->calls, Calls{"Entered(other)"});
}

TEST_F(AnimationSystemTest, AnEventNoComponentTakesIsLoggedAndPlayGoesOn) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Ticker", "events", &events);
  anim->Play("other");
  Frames(1);
  Frames(40);  // past the event "Nobody" at 0.5 s and the one after it at 0.6 s
  EXPECT_TRUE(
      log.Contains("/Ticker: Animator: anim/events.json: clips.other: event Nobody: no component of the "
                   "object has a method \"Nobody\""));
  EXPECT_EQ(events->calls, (Calls{"Entered(other)", "Entered(after the missing one)"}));
}

TEST_F(AnimationSystemTest, TracingNamesEveryEventAndState) {
  std::vector<std::string> trace;
  engine.SetTraceSink([&](std::string_view line) { trace.emplace_back(line); });
  Animated("Ticker", "events");
  Frames(8);
  auto traced = [&](const std::string& text) {
    return std::any_of(trace.begin(), trace.end(),
                       [&](const auto& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(traced("anim state loop on /Ticker"));
  EXPECT_TRUE(traced("anim event LoopStart() on /Ticker"));
  EXPECT_TRUE(traced("anim event Tick(1) on /Ticker"));
}

// Stops its own object from an animation event, as a hat's clip hides the hat when it has flown off.
class SelfStopper : public Component {
 public:
  static void Describe(TypeBuilder<SelfStopper>& t) { t.Method("Stop", &SelfStopper::Stop); }
  void Stop() { removeObject ? GetObject().Remove() : GetObject().Hide(); }

  bool removeObject = false;
};

TEST_F(AnimationSystemTest, AnEventThatStopsItsOwnObjectEndsThatFramesAnimation) {
  for (const bool removeObject : {false, true}) {
    EventLog* events = nullptr;
    Animator* anim = Animated(removeObject ? "Removed" : "Hidden", "selfstop", &events);
    Object& object = anim->GetObject();
    const std::shared_ptr<Object> keep = object.shared_from_this();  // the log outlives the removal
    AddTestComponent<SelfStopper>(object, "SelfStopper")->removeObject = removeObject;
    Frames(15);  // 0.25 s: Stop fires at 0.2 s
    EXPECT_TRUE(events->calls.empty()) << "the events after Stop, and the pose, are not played";
    if (removeObject) continue;  // the object is gone at the end of the frame
    EXPECT_FALSE(object.ActiveSelf());
    const glm::vec3 stopped = object.GetTransform().LocalPosition();
    Frames(10);
    EXPECT_EQ(object.GetTransform().LocalPosition(), stopped);
  }
}

TEST_F(AnimationSystemTest, ACopyOfATemplatePlaysOnItsOwn) {
  auto original = engine.CreateObject("Goblin");
  AddTestComponent<EventLog>(*original, "EventLog");
  auto* templateAnimator = original->AddComponent<Animator>();
  templateAnimator->controller = "events";
  templateAnimator->unscaledTime = true;
  templateAnimator->speed = 2.0f;
  Scene& scene = engine.CreateScene("level");
  Object* copy = engine.Instantiate(*original, scene);
  auto* animator = copy->GetComponent<Animator>();
  EXPECT_TRUE(animator->unscaledTime);
  EXPECT_FLOAT_EQ(animator->Speed(), 2.0f);
  Frames(4);  // entry, then 3 frames at double speed: 0.1 s of clip
  EXPECT_EQ(copy->GetComponent<EventLog>()->calls, (Calls{"LoopStart", "Tick(1)"}));
  EXPECT_TRUE(original->GetComponent<EventLog>()->calls.empty()) << "the template is in no scene";
}

TEST_F(AnimationSystemTest, AnAnimatorAddedAtRunTimeTakesTheControllerNamedAfterIt) {
  auto object = engine.CreateObject("Late");
  EventLog* events = AddTestComponent<EventLog>(*object, "EventLog");
  engine.AddScene("s", {object});
  auto* anim = object->AddComponent<Animator>();  // live at once, with no controller yet
  anim->controller = "events";
  Frames(1);
  EXPECT_EQ(events->calls, Calls{"LoopStart"});
  EXPECT_FALSE(log.Contains("no controller file is set"));

  anim->SetController("machine");
  EXPECT_EQ(anim->CurrentStateName(), "idle");
  Frames(1);
  EXPECT_EQ(events->calls, (Calls{"LoopStart", "Entered(idle)"}));
}

}  // namespace
}  // namespace lk::test
