// The animation system's parameters and transitions (triggers, exit times, any-state, conditions, Play),
// and its time: unscaled animators, disabled ones, and state and animator speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AnimationSystemFixture.h"

namespace lk::test {
namespace {

// --- Parameters and transitions ---

TEST_F(AnimationSystemTest, TriggerIsConsumedByTheOneTransitionThatTakesIt) {
  // The state can be read before any frame has run, but the entry event waits for the first frame.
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
  // The attack state can lead to itself on the same trigger. If taking the transition left the
  // trigger set, each of these frames would enter attack again and add another event.
  Frames(2);
  EXPECT_EQ(events->calls, (Calls{"Entered(idle)", "Entered(attack)"}))
      << "attack -> attack on the same trigger must not fire again without a new trigger";
  EXPECT_GT(anim->NormalizedTime(), 0.0f);

  // This time a new trigger is set while attack plays, so the transition to itself is taken. The
  // entering frame does not advance the clip, hence exactly 0.
  anim->SetTrigger("attack");
  Frames(1);
  EXPECT_EQ(events->calls, (Calls{"Entered(idle)", "Entered(attack)", "Entered(attack)"}));
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.0f) << "entering a state restarts its clip";
}

TEST_F(AnimationSystemTest, TriggerStaysSetUntilATransitionTestsIt) {
  EventLog* events = nullptr;
  Animator* anim = Animated("Goblin", "machine", &events);
  // Set before the first frame: that frame enters idle, fires its event and moves on to attack, so
  // Entered(idle) is still in the list below.
  anim->SetTrigger("attack");
  Frames(1);
  ASSERT_EQ(anim->CurrentStateName(), "attack");
  anim->SetTrigger("move");  // attack has no transition on "move"
  Frames(10);
  EXPECT_EQ(anim->CurrentStateName(), "attack");
  EXPECT_TRUE(anim->GetBool("move"));
  // With the 10 frames before, 35/60 s = 0.58 s have passed since attack was entered, beyond its
  // 0.5 s. The rest leaves time for idle to be entered and to pass on to walk.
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
  // The frame that entered attack left it at 0, so 29 frames give 0.483 s, or 0.967 of the clip.
  // Two more reach 31/60 s = 0.517 s, clearly past the end.
  Frames(29);  // 29/60 s of a 0.5 s clip
  EXPECT_EQ(anim->CurrentStateName(), "attack");
  EXPECT_NEAR(anim->NormalizedTime(), 29.0f / 30.0f, 1e-4f);
  Frames(2);
  EXPECT_EQ(anim->CurrentStateName(), "idle");
}

// An any-state transition is tested whatever state is playing, so one driven by a bool would hold
// again in each frame. Whether it may enter the state it is already in is set per transition: the
// one to paused may not, the one to hit may.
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
  // Unlike a trigger, a bool is not used up by a transition, so the test has to clear it; paused
  // then gives way to idle within one frame.
  anim->SetBool("pause", false);
  Frames(1);
  EXPECT_EQ(anim->CurrentStateName(), "idle");
  EXPECT_FALSE(anim->GetBool("pause"));

  // "hit" may restart itself: each trigger plays it again from the start.
  events->calls.clear();
  // One frame between the triggers lets the first be used up; set twice in the same frame they
  // would count as one.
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
  // The four rows without walkFirst start from idle, the last two from walk. The same value can
  // lead elsewhere from another state: 0 keeps each where it is, and -1 takes walk back to idle
  // but does not move idle.
  const Case cases[] = {
      {false, 0, "idle"},  {false, 1, "star1"}, {false, 2, "star2"},
      {false, 5, "star3"}, {true, -1, "idle"},  {true, 0, "walk"},
  };
  int row = 0;
  for (const Case& c : cases) {
    // Each row gets an animator of its own, so no parameter or state carries over from the row
    // before.
    Animator* anim = Animated("Level" + std::to_string(row++), "machine");
    if (c.walkFirst) {
      anim->SetTrigger("move");
      Frames(2);
      ASSERT_EQ(anim->CurrentStateName(), "walk");
    }
    anim->SetInteger("complete", c.complete);
    // Parameters read back at once; only the transitions wait for a frame.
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
  // A transition whose other condition fails must leave the trigger set. After three frames attack
  // is still waiting, and it is used up only once the whole transition is taken.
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
  // Play changes the state at once, but the entry event comes with the next frame, as at the
  // start.
  anim->Play("walk");
  EXPECT_EQ(anim->CurrentStateName(), "walk") << "the state reads back at once";
  Frames(1);
  EXPECT_EQ(events->calls, (Calls{"Entered(idle)", "Entered(walk)"}));

  // Mistaken names and types are logged and otherwise ignored: walk goes on, and the int 3 is not
  // turned into a true for the bool.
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

// --- Time ---

TEST_F(AnimationSystemTest, UnscaledAnimatorPlaysAtTimeScaleZeroAndAScaledOneHoldsStill) {
  EventLog* scaledEvents = nullptr;
  EventLog* unscaledEvents = nullptr;
  Animator* scaled = Animated("Scaled", "events", &scaledEvents);
  Animator* unscaled = Animated("PausePanel", "events", &unscaledEvents);
  // Set after the animator is live but before its first frame, so the whole run is played on
  // unscaled time.
  unscaled->unscaledTime = true;
  Frames(1);
  // Drops the LoopStart of the entry from both lists, so that what follows comes from the pause
  // alone.
  scaledEvents->calls.clear();
  unscaledEvents->calls.clear();

  engine.GetTime().timeScale = 0.0f;
  scaled->SetTrigger("go");
  // The clip is 0.45 s long, so loops begin at 0.45 s and 0.9 s. The run ends 0.05 s into the
  // third loop, before its Tick(1). NormalizedTime keeps counting over loops: 0.95 / 0.45 is about
  // 2.11.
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
  // Leaves the default state first, so that coming back in "loop" can be told from simply going
  // on.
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
  // Hiding the object works like disabling the component. This is the only animator of the engine,
  // so the system's count of live ones falls to 0.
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
  // The field is written directly here and through SetSpeed below; both count from the next frame.
  // 12 frames are 0.2 s, doubled 0.4 s, which is half of 0.8 s.
  anim->speed = 2.0f;
  Frames(12);  // 0.2 s at double speed of a 0.8 s clip
  EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);
  // Speed 0 holds the clip where it is; it does not send it back to the start.
  anim->SetSpeed(0.0f);
  Frames(12);
  EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace lk::test
