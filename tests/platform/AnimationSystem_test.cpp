#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "platform/FileLayer.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"

namespace lk::test {
namespace {

// Takes the events of the fixture clips and writes them down as "Method(arg)".
class EventLog : public Component {
 public:
  static void Describe(TypeBuilder<EventLog>& t) {
    t.Method("Entered", &EventLog::Entered)
        .Method("Tick", &EventLog::Tick)
        .Method("LoopStart", &EventLog::LoopStart);
  }
  void Entered(const std::string& state) { calls.push_back("Entered(" + state + ")"); }
  void Tick(int n) { calls.push_back("Tick(" + std::to_string(n) + ")"); }
  void LoopStart() { calls.push_back("LoopStart"); }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The controller files of tests/fixtures/anim/.
class AnimationSystemTest : public EngineTest {
 protected:
  AnimationSystemTest() : animation(engine, files, LANEKEEP_FIXTURES_DIR) {
    RegisterAnimationTypes(engine.Types());
  }

  // A root object named `name` with an event log and an animator playing `controller`, in a scene of its own.
  Animator* Animated(const std::string& name, const std::string& controller, EventLog** events = nullptr) {
    auto object = engine.CreateObject(name);
    EventLog* log = AddTestComponent<EventLog>(*object, "EventLog");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = controller;
    if (events) *events = log;
    engine.AddScene(name, {object});
    return animator;
  }

  std::size_t LinesContaining(const std::string& text) const {
    return static_cast<std::size_t>(
        std::count_if(log.Captured().begin(), log.Captured().end(),
                      [&](const auto& line) { return line.find(text) != std::string::npos; }));
  }

  NativeFileLayer files;
  AnimationSystem animation;
};

// --- Parameters and transitions ---

TEST_F(AnimationSystemTest, TriggerIsConsumedByTheOneTransitionThatTakesIt) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Goblin", "machine", &events);
  EXPECT_EQ(anim->CurrentStateName(), "idle") << "the default state plays from the start";
  Frames(1);
  EXPECT_EQ(events->calls, Calls{"Entered(idle)"});

  anim->SetTrigger("attack");
  EXPECT_TRUE(anim->GetBool("attack"));
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "attack");
  EXPECT_FALSE(anim->GetBool("attack")) << "the transition used the trigger up";
  Frames(2);
  EXPECT_EQ(events->calls, (Calls{"Entered(idle)", "Entered(attack)"}))
      << "attack -> attack on the same trigger must not fire again without a new trigger";
  EXPECT_GT(anim->NormalizedTime(), 0.0f);

  anim->SetTrigger("attack");
  Frames(1);
  EXPECT_EQ(events->calls, (Calls{"Entered(idle)", "Entered(attack)", "Entered(attack)"}));
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.0f) << "entering a state restarts its clip";
}

TEST_F(AnimationSystemTest, TriggerStaysSetUntilATransitionTestsIt) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Goblin", "machine", &events);
  anim->SetTrigger("attack");
  Frames(1);
  ASSERT_EQ(anim->CurrentStateName(), "attack");
  anim->SetTrigger("move");  // attack has no transition on "move"
  Frames(10);
  EXPECT_EQ(anim->CurrentStateName(), "attack");
  EXPECT_TRUE(anim->GetBool("move"));
  Frames(25);  // the attack clip ends (exit time), idle takes the waiting trigger
  EXPECT_EQ(anim->CurrentStateName(), "walk");
  EXPECT_FALSE(anim->GetBool("move"));
  EXPECT_EQ(events->calls, (Calls{"Entered(idle)", "Entered(attack)", "Entered(idle)", "Entered(walk)"}));

  anim->SetTrigger("attack");
  anim->ResetTrigger("attack");
  Frames(3);
  EXPECT_EQ(anim->CurrentStateName(), "walk") << "a reset trigger is no longer set";
}

TEST_F(AnimationSystemTest, ExitTimeWaitsForTheClipToPlayThrough) {
  Animator* anim = Animated("Goblin", "machine");
  anim->SetTrigger("attack");
  Frames(1);
  ASSERT_EQ(anim->CurrentStateName(), "attack");
  Frames(29);  // 29/60 s of a 0.5 s clip
  EXPECT_EQ(anim->CurrentStateName(), "attack");
  EXPECT_NEAR(anim->NormalizedTime(), 29.0f / 30.0f, 1e-4f);
  Frames(2);
  EXPECT_EQ(anim->CurrentStateName(), "idle");
}

TEST_F(AnimationSystemTest, AnyStateTransitionsLeaveEveryStateButDoNotRestartTheirOwn) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Canvas", "machine", &events);
  anim->SetTrigger("move");
  Frames(2);
  ASSERT_EQ(anim->CurrentStateName(), "walk");

  anim->SetBool("pause", true);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("paused"));
  Frames(5);
  EXPECT_EQ(std::count(events->calls.begin(), events->calls.end(), "Entered(paused)"), 1)
      << "the bool still holds, but the any-state transition may not restart its own state";
  anim->SetBool("pause", false);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "idle");
  EXPECT_FALSE(anim->GetBool("pause"));

  // "hit" may restart itself: each trigger plays it again from the start.
  events->calls.clear();
  anim->SetTrigger("hit");
  Frames(1);
  anim->SetTrigger("hit");
  Frames(1);
  EXPECT_EQ(events->calls, (Calls{"Entered(hit)", "Entered(hit)"}));
}

TEST_F(AnimationSystemTest, IntegerConditionsCompareWithTheirValue) {
  struct Case {
    bool walkFirst;
    int complete;
    const char* expected;
  };
  const Case cases[] = {
      {false, 0, "idle"},  {false, 1, "star1"}, {false, 2, "star2"},
      {false, 5, "star3"}, {true, -1, "idle"},  {true, 0, "walk"},
  };
  int row = 0;
  for (const Case& c : cases) {
    Animator* anim = Animated("Level" + std::to_string(row++), "machine");
    if (c.walkFirst) {
      anim->SetTrigger("move");
      Frames(2);
      ASSERT_EQ(anim->CurrentStateName(), "walk");
    }
    anim->SetInteger("complete", c.complete);
    EXPECT_EQ(anim->GetInteger("complete"), c.complete);
    Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), c.expected)
        << "complete = " << c.complete << " from " << (c.walkFirst ? "walk" : "idle");
  }
}

TEST_F(AnimationSystemTest, EveryConditionOfATransitionMustHold) {
  Animator* anim = Animated("Goblin", "machine");
  anim->SetTrigger("move");
  Frames(2);
  ASSERT_EQ(anim->CurrentStateName(), "walk");
  anim->SetTrigger("attack");  // walk -> attack also needs complete != 0
  Frames(3);
  EXPECT_EQ(anim->CurrentStateName(), "walk");
  EXPECT_TRUE(anim->GetBool("attack"));
  // Both walk -> attack and walk -> idle hold now; the first in the file wins.
  anim->SetInteger("complete", -1);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "attack");
  EXPECT_FALSE(anim->GetBool("attack"));
}

TEST_F(AnimationSystemTest, PlayJumpsToAStateAndUnknownNamesAreReported) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Goblin", "machine", &events);
  Frames(1);
  anim->Play("walk");
  EXPECT_EQ(anim->CurrentStateName(), "walk") << "the state reads back at once";
  Frames(1);
  EXPECT_EQ(events->calls, (Calls{"Entered(idle)", "Entered(walk)"}));

  anim->Play("run");
  anim->SetTrigger("atack");
  anim->SetTrigger("atack");
  anim->SetInteger("pause", 3);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "walk");
  EXPECT_TRUE(log.Contains("/Goblin: Animator: Play: anim/machine.json has no state \"run\""));
  EXPECT_EQ(LinesContaining("has no parameter \"atack\""), 1u) << "reported once per animator";
  EXPECT_TRUE(log.Contains("SetInteger: \"pause\" of anim/machine.json is a parameter of another type"));
  EXPECT_FALSE(anim->GetBool("pause")) << "the bool kept its value";
}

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

// --- Time ---

TEST_F(AnimationSystemTest, UnscaledAnimatorPlaysAtTimeScaleZeroAndAScaledOneHoldsStill) {
  EventLog* scaledEvents = nullptr;
  EventLog* unscaledEvents = nullptr;
  Animator* scaled = Animated("Scaled", "events", &scaledEvents);
  Animator* unscaled = Animated("PausePanel", "events", &unscaledEvents);
  unscaled->unscaledTime = true;
  Frames(1);
  scaledEvents->calls.clear();
  unscaledEvents->calls.clear();

  engine.GetTime().timeScale = 0.0f;
  scaled->SetTrigger("go");
  Frames(57);  // 0.95 s of real time
  EXPECT_EQ(unscaledEvents->calls,
            (Calls{"Tick(1)", "Tick(7)", "LoopStart", "Tick(1)", "Tick(7)", "LoopStart"}));
  EXPECT_NEAR(unscaled->NormalizedTime(), 0.95f / 0.45f, 1e-3f);
  EXPECT_TRUE(scaledEvents->calls.empty());
  EXPECT_FLOAT_EQ(scaled->NormalizedTime(), 0.0f);
  EXPECT_EQ(scaled->CurrentStateName(), "loop") << "no transition while its time stands still";

  engine.GetTime().timeScale = 1.0f;
  Frames(1);
  EXPECT_EQ(scaled->CurrentStateName(), "other") << "the trigger waited for the pause to end";
}

TEST_F(AnimationSystemTest, DisabledOrInactiveAnimatorDoesNotPlayAndComesBackFromTheStart) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Ticker", "events", &events);
  Frames(1);
  anim->SetTrigger("go");
  Frames(1);
  ASSERT_EQ(anim->CurrentStateName(), "other");
  events->calls.clear();

  anim->SetEnabled(false);
  Frames(60);
  EXPECT_TRUE(events->calls.empty());
  anim->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "loop") << "enabled again, it starts over in its default state";
  EXPECT_EQ(events->calls, Calls{"LoopStart"});

  events->calls.clear();
  anim->GetObject().Hide();
  Frames(60);
  EXPECT_TRUE(events->calls.empty());
  EXPECT_EQ(animation.LiveAnimators(), 0u);
  anim->GetObject().Show();
  Frames(1);
  EXPECT_EQ(events->calls, Calls{"LoopStart"});
}

TEST_F(AnimationSystemTest, StateSpeedAndAnimatorSpeedMultiply) {
  Animator* anim = Animated("Goblin", "machine");
  anim->SetTrigger("move");
  Frames(1);  // idle's entry, then straight on to walk, which starts at 0
  ASSERT_EQ(anim->CurrentStateName(), "walk");
  anim->speed = 2.0f;
  Frames(12);  // 0.2 s at double speed of a 0.8 s clip
  EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);
  anim->SetSpeed(0.0f);
  Frames(12);
  EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);
}

// --- Refused controller files ---

TEST_F(AnimationSystemTest, BadControllerFilesAreRefusedWithFileAndFieldAndTheAnimatorStaysIdle) {
  struct Case {
    const char* controller;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"bad_state", {"anim/bad_state.json: transitions[0]: to: no state named \"atack\""}},
      {"bad_param",
       {"anim/bad_param.json: transitions[0].conditions[0]: param: no parameter named \"atak\""}},
      {"bad_json", {"anim/bad_json.json: parse error at line 3"}},
      {"bad_property",
       {"anim/bad_property.json: clips.blink.tracks[0]: property: unknown property \"colour\" (known: "
        "active,"}},
      {"bad_mode",
       {"anim/bad_mode.json: transitions[0].conditions[0]: mode: \"true\" does not test the int "
        "\"complete\""}},
      {"bad_keys",
       {"anim/bad_keys.json: states[0]: lop: unknown key",
        "anim/bad_keys.json: clips.walk.tracks[0].keys[1]: time: keys must be in time order"}},
      {"bad_fill",
       {"anim/bad_fill.json: clips.sweep.tracks[0].keys[0]: value: a fill amount must be within 0..1, not "
        "100",
        "anim/bad_fill.json: clips.sweep.tracks[0].keys[2]: value: a fill amount must be within 0..1, not "
        "-0.25",
        "anim/bad_fill.json: clips.sweep.tracks[1].keys[0]: value: "}},
      {"nosuch", {"anim/nosuch.json: missing (no controller named \"nosuch\")"}},
      {"../anim/machine", {"controller \"../anim/machine\": not a plain controller name"}},
  };
  for (const Case& c : cases) {
    log.ClearCaptured();
    Animator* anim = Animated("Broken", c.controller);
    anim->SetTrigger("attack");
    anim->Play("idle");
    Frames(3);
    for (const std::string& line : c.lines)
      EXPECT_TRUE(log.Contains(line)) << c.controller << ": no line \"" << line << "\"";
    EXPECT_TRUE(
        log.Contains("/Broken: Animator: controller \"" + std::string(c.controller) + "\" cannot be used"))
        << c.controller;
    EXPECT_EQ(anim->Controller(), nullptr) << c.controller;
    EXPECT_EQ(anim->CurrentStateName(), "") << c.controller;
    EXPECT_FALSE(anim->GetBool("attack")) << c.controller;
  }
}

TEST_F(AnimationSystemTest, AControllerFileIsReadOnceAndSharedByItsAnimators) {
  Animator* first = Animated("A", "bad_state");
  Animator* second = Animated("B", "bad_state");
  Frames(1);
  EXPECT_EQ(LinesContaining("anim/bad_state.json: transitions[0]"), 1u);
  EXPECT_TRUE(log.Contains("/A: Animator:"));
  EXPECT_TRUE(log.Contains("/B: Animator:"));

  Animator* third = Animated("C", "machine");
  Animator* fourth = Animated("D", "machine");
  EXPECT_NE(third->Controller(), nullptr);
  EXPECT_EQ(third->Controller(), fourth->Controller());
  EXPECT_EQ(first->Controller(), second->Controller());
}

TEST_F(AnimationSystemTest, AnimatorsLiveBeforeTheSystemJoinIt) {
  Engine other(log);
  RegisterAnimationTypes(other.Types());
  auto object = other.CreateObject("Early");
  EventLog* events = AddTestComponent<EventLog>(*object, "EventLog");
  object->AddComponent<Animator>()->controller = "events";
  other.AddScene("s", {object});
  AnimationSystem late(other, files, LANEKEEP_FIXTURES_DIR);
  other.Frame(kFrame);
  EXPECT_EQ(events->calls, Calls{"LoopStart"});
}

// Writes the name of its object into one list shared by all, when the clip's loop starts.
class OrderLog : public Component {
 public:
  static void Describe(TypeBuilder<OrderLog>& t) { t.Method("LoopStart", &OrderLog::LoopStart); }
  void LoopStart() { heard->push_back(GetObject().Name()); }
  std::vector<std::string>* heard = nullptr;
};

TEST_F(AnimationSystemTest, AnimatorsPlayInSceneOrderWhateverOrderTheyCameAliveIn) {
  engine.Types().Register<OrderLog>("OrderLog");
  std::vector<std::string> heard;
  auto make = [&](const std::string& name, int animators) {
    auto object = engine.CreateObject(name);
    object->AddComponent<OrderLog>()->heard = &heard;
    for (int i = 0; i < animators; ++i)
      object->AddComponent<Animator>()->controller = "events";
    return object;
  };
  auto row = engine.CreateObject("Row");
  auto a = make("A", 1);
  auto b = make("B", 2);  // each of its animators fires on the object: B is heard twice
  auto c = make("C", 1);
  for (const auto& child : {a, b, c})
    child->SetParent(row.get());
  auto inner = make("A1", 1);
  inner->SetParent(a.get());
  engine.AddScene("first", {row});
  auto d = make("D", 1);
  engine.AddScene("second", {d});
  const std::vector<std::string> sceneOrder{"A", "A1", "B", "B", "C", "D"};
  Frames(1);
  EXPECT_EQ(heard, sceneOrder);

  // They come back as new, in another order: they still play in scene order.
  for (Object* o : {d.get(), c.get(), a.get(), b.get()})
    o->Hide();
  for (Object* o : {d.get(), b.get(), c.get(), a.get()})
    o->Show();
  heard.clear();
  Frames(1);
  EXPECT_EQ(heard, sceneOrder);
}

// Counts the controller files read.
class CountingFiles : public NativeFileLayer {
 public:
  using NativeFileLayer::ReadFile;
  std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                      std::string* error) override {
    ++reads[path.filename().string()];
    return NativeFileLayer::ReadFile(path, maxBytes, error);
  }
  std::map<std::string, int> reads;
};

TEST_F(AnimationSystemTest, AScenesControllersAreReadAtItsFirstFrameNotWhenAnAnimatorComesAlive) {
  Engine other(log);
  RegisterAnimationTypes(other.Types());
  CountingFiles counted;
  AnimationSystem system(other, counted, LANEKEEP_FIXTURES_DIR);
  // A pool of hidden goblins: one with a good controller, one with a broken one.
  auto pool = other.CreateObject("Pool");
  auto make = [&](const std::string& name, const std::string& controller) {
    auto goblin = other.CreateObject(name);
    AddTestComponent<EventLog>(*goblin, "EventLog");
    goblin->AddComponent<Animator>()->controller = controller;
    goblin->SetActive(false);
    goblin->SetParent(pool.get());
    return goblin.get();
  };
  Object* good = make("Good", "events");
  Object* broken = make("Broken", "bad_state");
  other.AddScene("level", {pool});
  other.Frame(kFrame);
  EXPECT_EQ(counted.reads["events.json"], 1) << "read in the scene's first frame, while still hidden";
  EXPECT_EQ(LinesContaining("bad_state"), 0u) << "a broken file is reported when it is used, not before";

  good->Show();
  other.Frame(kFrame);
  EXPECT_EQ(counted.reads["events.json"], 1);
  ASSERT_NE(good->GetComponent<Animator>()->Controller(), nullptr);
  EXPECT_EQ(good->GetComponent<EventLog>()->calls, Calls{"LoopStart"});

  broken->Show();
  other.Frame(kFrame);
  EXPECT_EQ(LinesContaining("anim/bad_state.json: transitions[0]"), 1u);
  EXPECT_TRUE(log.Contains("/Pool/Broken: Animator: controller \"bad_state\" cannot be used"));
}

}  // namespace
}  // namespace lk::test
