// Hooks into the frame's phases that last as long as their owner: when they run, when they stop, and in
// which order they run.
#include "platform/PhaseHook.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace lk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Calls {
  std::vector<std::string> seen;
  std::function<void()> Note(std::string name) {
    return [this, name = std::move(name)] { seen.push_back(name); };
  }
};

// A system that owns its hook, as the engine's systems and the autoplayers do.
struct Owner {
  Owner(Engine& engine, Phase phase, Calls& calls, std::string name)
      : hook(engine.AddPhaseHook(phase, calls.Note(std::move(name)))) {}
  PhaseHook hook;
};

TEST(PhaseHook, RunsOncePerFrameInItsPhase) {
  Log log;
  Engine engine(log);
  Calls calls;
  // Added against frame order, so that only the phase decides when each runs.
  const std::vector<std::pair<Phase, std::string>> phases = {{Phase::Draw, "draw"},
                                                             {Phase::EndOfFrame, "end"},
                                                             {Phase::Animation, "animation"},
                                                             {Phase::Input, "input"},
                                                             {Phase::Physics, "physics"}};
  std::vector<PhaseHook> hooks;
  for (const auto& [phase, name] : phases)
    hooks.push_back(engine.AddPhaseHook(phase, calls.Note(name)));
  engine.Frame(kDt);
  engine.Frame(kDt);
  const std::vector<std::string> frame = {"physics", "input", "animation", "end", "draw"};
  std::vector<std::string> expected = frame;
  expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(calls.seen, expected);
}

TEST(PhaseHook, StopsOnceItsOwnerIsGone) {
  Log log;
  Engine engine(log);
  Calls calls;
  auto owner = std::make_unique<Owner>(engine, Phase::EndOfFrame, calls, "owned");
  engine.AddHook(Phase::EndOfFrame, calls.Note("forever"));
  engine.Frame(kDt);
  owner.reset();
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"owned", "forever", "forever", "forever"}));
}

TEST(PhaseHook, EndedEarlierInTheSamePhaseIsNotCalled) {
  Log log;
  Engine engine(log);
  Calls calls;
  std::optional<Owner> later;
  // The first hook takes the second's owner away while the phase runs, as a player leaving a level does.
  engine.AddHook(Phase::EndOfFrame, [&] {
    calls.seen.push_back("first");
    later.reset();
  });
  later.emplace(engine, Phase::EndOfFrame, calls, "second");
  engine.AddHook(Phase::EndOfFrame, calls.Note("third"));
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"first", "third", "first", "third"}));
}

TEST(PhaseHook, KeepsRegistrationOrderAcrossBothKindsAndEndings) {
  Log log;
  Engine engine(log);
  Calls calls;
  std::vector<std::optional<Owner>> owners(2);
  owners[0].emplace(engine, Phase::Input, calls, "a");
  engine.AddHook(Phase::Input, calls.Note("b"));
  owners[1].emplace(engine, Phase::Input, calls, "c");
  PhaseHook d = engine.AddPhaseHook(Phase::Input, calls.Note("d"));
  engine.Frame(kDt);
  // Ending one in the middle leaves the others where they were; one added later goes last.
  owners[1].reset();
  PhaseHook e = engine.AddPhaseHook(Phase::Input, calls.Note("e"));
  engine.Frame(kDt);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"a", "b", "c", "d", "a", "b", "d", "e"}));
}

TEST(PhaseHook, AddedWhileItsPhaseRunsIsCalledInThatRun) {
  Log log;
  Engine engine(log);
  Calls calls;
  constexpr int kAdded = 40;
  std::vector<PhaseHook> added;
  engine.AddHook(Phase::EndOfFrame, [&] {
    calls.seen.push_back("adder");
    // Many, so that the list grows well past its first storage while the adder itself is running.
    if (added.empty())
      for (int i = 0; i < kAdded; ++i)
        added.push_back(engine.AddPhaseHook(Phase::EndOfFrame, calls.Note("added")));
    calls.seen.push_back("adder done");
  });
  engine.AddHook(Phase::EndOfFrame, calls.Note("after"));
  engine.Frame(kDt);
  engine.Frame(kDt);
  std::vector<std::string> frame = {"adder", "adder done", "after"};
  frame.insert(frame.end(), kAdded, "added");
  std::vector<std::string> expected = frame;
  expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(calls.seen, expected);
}

TEST(PhaseHook, MovedHandleKeepsTheHookAndEndStopsIt) {
  Log log;
  Engine engine(log);
  Calls calls;
  PhaseHook first = engine.AddPhaseHook(Phase::Draw, calls.Note("draw"));
  PhaseHook moved = std::move(first);
  EXPECT_FALSE(first.Active());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
  EXPECT_TRUE(moved.Active());
  engine.Frame(kDt);
  moved.End();
  EXPECT_FALSE(moved.Active());
  engine.Frame(kDt);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"draw"}));
}

TEST(PhaseHook, HandleMayOutliveTheEngine) {
  Calls calls;
  PhaseHook hook;
  {
    Log log;
    Engine engine(log);
    hook = engine.AddPhaseHook(Phase::Physics, calls.Note("physics"));
    engine.Frame(kDt);
  }
  EXPECT_TRUE(hook.Active());
  hook.End();
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"physics"}));
}

}  // namespace
}  // namespace lk
