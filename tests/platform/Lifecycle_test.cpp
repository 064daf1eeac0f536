/*
 * Pins down when component hooks run and in which order as objects enter scenes, are shown,
 * hidden, moved, removed or kept across loads. Recorder components append "name:hook" to one list
 * that the fixture owns and they reach through a static pointer. The usual course of a test is to
 * build detached objects, hand them to AddScene, step with Frames and compare the whole list,
 * clearing it between steps so that each comparison covers one action. Because whole lists are
 * compared, an extra or repeated hook fails a test just as a lost one does.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace lk::test {
namespace {

// Records every hook it receives as "name:hook" in a shared list.
class Recorder : public Component {
 public:
  // Points to the running fixture's list and is null outside a fixture's lifetime, in which case
  // Note records nothing.
  static std::vector<std::string>* calls;
  std::string label;

  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) {
    // The label is read at the time of the call, so setting it changes the entries that follow;
    // without one the object's name is used.
    if (calls) calls->push_back((label.empty() ? GetObject().Name() : label) + ":" + hook);
  }
};
std::vector<std::string>* Recorder::calls = nullptr;

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() { Recorder::calls = &calls; }
  // The engine belongs to the base class and outlives the calls member. Clearing the pointer first
  // keeps a hook that runs during the engine's teardown from writing to a destroyed list.
  ~LifecycleTest() override { Recorder::calls = nullptr; }

  std::shared_ptr<Object> Tree() {
    // A(B(C)), D: children in order, D after A's subtree.
    auto a = Make<Recorder>("A");
    auto b = Make<Recorder>("B");
    auto c = Make<Recorder>("C");
    auto d = Make<Recorder>("D");
    // Only A is returned; from then on the tree itself keeps B, C and D alive. The order of the
    // SetParent calls fixes the child order, so Child(0) of A is B.
    b->SetParent(a.get());
    c->SetParent(b.get());
    d->SetParent(a.get());
    return a;
  }

  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeThenEveryEnableThenStartsNextUpdate) {
  auto root = Tree();
  EXPECT_TRUE(calls.empty()) << "detached objects run no hooks";
  engine.AddScene("s", {root});
  EXPECT_EQ(calls, (std::vector<std::string>{"A:awake", "B:awake", "C:awake", "D:awake", "A:enable",
                                             "B:enable", "C:enable", "D:enable"}));
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:start", "B:start", "C:start", "D:start", "A:update",
                                             "B:update", "C:update", "D:update"}));
  calls.clear();
  // A second frame shows that Start is not repeated.
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:update", "B:update", "C:update", "D:update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivationAndEnablesEveryTime) {
  auto root = Tree();
  Object* b = root->Child(0);
  // C stays active itself but is silent too, because its parent is inactive when the scene loads.
  b->SetActive(false);
  engine.AddScene("s", {root});
  EXPECT_EQ(calls, (std::vector<std::string>{"A:awake", "D:awake", "A:enable", "D:enable"}));
  Frames(1);
  calls.clear();

  // Showing B later runs the same two passes over its subtree as a scene load: both awakes first,
  // then both enables, all inside the Show call.
  b->Show();
  EXPECT_EQ(calls, (std::vector<std::string>{"B:awake", "C:awake", "B:enable", "C:enable"}));
  calls.clear();
  b->Hide();
  EXPECT_EQ(calls, (std::vector<std::string>{"B:disable", "C:disable"}));
  calls.clear();
  b->Show();
  EXPECT_EQ(calls, (std::vector<std::string>{"B:enable", "C:enable"})) << "awake runs once";
  calls.clear();
  // B and C have their Start at the next frame, ahead of all updates. A and D had theirs in the
  // frame whose calls were cleared above.
  Frames(1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"B:start", "C:start", "A:update", "B:update", "C:update", "D:update"}));
}

TEST_F(LifecycleTest, HiddenObjectGetsNoUpdateAndMethodsStillWork) {
  Recorder* r = nullptr;
  auto o = Make<Recorder>("R", &r);
  o->SetActive(false);
  engine.AddScene("s", {o});
  Frames(3);
  EXPECT_TRUE(calls.empty());
  // A plain call on a script of an inactive object works.
  r->label = "renamed";
  // Awake was held back through three frames of being hidden and runs only now, so it already sees
  // the label set before it.
  o->Show();
  EXPECT_EQ(calls, (std::vector<std::string>{"renamed:awake", "renamed:enable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateJoinTheNextFrame) {
  class Spawner : public Component {
   public:
    void Update() override {
      if (spawned) return;
      spawned = true;
      auto child = GetEngine().CreateObject("Spawned");
      AddTestComponent<Recorder>(*child, "Recorder");
      // The parent is already in a running scene, so joining it runs Awake and Enable on the spot,
      // in the middle of the update pass. That is why they appear between First:update and
      // Last:update, while Start and Update wait for the next frame.
      child->SetParent(&GetObject());
    }
    bool spawned = false;
  };
  auto first = Make<Recorder>("First");
  auto spawner = Make<Spawner>("Spawner");
  auto last = Make<Recorder>("Last");
  engine.AddScene("s", {first, spawner, last});
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"First:start", "Last:start", "First:update", "Spawned:awake",
                                             "Spawned:enable", "Last:update"}));
  calls.clear();
  // Once it has joined, the spawned object updates at its place in the tree: after its parent
  // Spawner and before Last.
  Frames(1);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Spawned:start", "First:update", "Spawned:update", "Last:update"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsObject) {
  Recorder* r = nullptr;
  auto o = Make<Recorder>("R", &r);
  engine.AddScene("s", {o});
  Frames(1);
  calls.clear();
  r->SetEnabled(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"R:disable"}));
  Frames(2);
  EXPECT_EQ(calls.size(), 1u);
  // Enabling again runs OnEnable at once but not Start, which already ran in the first frame.
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"R:disable", "R:enable", "R:update"}));
  EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(LifecycleTest, RemovalDisablesAtOnceAndFreesAtTheEndOfTheFrame) {
  auto root = Tree();
  engine.AddScene("s", {root});
  Frames(1);
  Object* b = root->Child(0);
  Ref<Object> handle = MakeRef(b);
  calls.clear();
  // The hooks run inside Remove, with the disables of the whole subtree before the first destroy.
  // The object stays valid until the flush, so b may still be read on the next lines but not after
  // FlushRemovals.
  b->Remove();
  EXPECT_EQ(calls, (std::vector<std::string>{"B:disable", "C:disable", "B:destroy", "C:destroy"}));
  EXPECT_TRUE(b->IsRemoved());
  EXPECT_TRUE(handle) << "still there until the end of the frame";
  // Flushing directly, without a frame, keeps updates out of the picture: the handle goes empty
  // because of the flush alone.
  engine.FlushRemovals();
  EXPECT_FALSE(handle);
  EXPECT_EQ(root->ChildCount(), 1u);
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:update", "D:update"}));
}

TEST_F(LifecycleTest, RemovedDuringUpdateIsSkippedForTheRestOfThePhase) {
  class Killer : public Component {
   public:
    Ref<Object> victim;
    void Update() override {
      if (victim) victim->Remove();
    }
  };
  Killer* k = nullptr;
  auto killer = Make<Killer>("Killer", &k);
  auto victim = Make<Recorder>("Victim");
  k->victim = MakeRef(victim.get());
  engine.AddScene("s", {killer, victim});
  calls.clear();
  Frames(1);
  // All starts come before the first update, so the victim has started by the time Killer runs. It
  // then gets its disable and destroy but no update.
  EXPECT_EQ(calls, (std::vector<std::string>{"Victim:start", "Victim:disable", "Victim:destroy"}));
  EXPECT_EQ(engine.Scenes().front()->Roots().size(), 1u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  auto hidden = engine.CreateObject("Hidden");
  hidden->SetActive(false);
  auto r = Make<Recorder>("R");
  engine.AddScene("s", {hidden, r});
  calls.clear();
  // R's own active flag is not touched; the inactive parent alone disables it, and R leaves the
  // list of roots.
  r->SetParent(hidden.get());
  EXPECT_EQ(calls, (std::vector<std::string>{"R:disable"}));
  EXPECT_EQ(engine.Scenes().front()->Roots().size(), 1u);
  calls.clear();
  // With no parent, R is under nothing inactive and is enabled again. Awake does not repeat.
  r->SetParent(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"R:enable"}));
}

TEST_F(LifecycleTest, FindWithTagReturnsTheFirstActiveInSceneOrder) {
  auto a = engine.CreateObject("A");
  auto b = engine.CreateObject("B");
  auto c = engine.CreateObject("C");
  for (auto* o : {a.get(), b.get(), c.get()})
    o->SetTag("enemy");
  auto holder = engine.CreateObject("Holder");
  b->SetParent(holder.get());
  // The search goes depth first, so the order is A, then B inside Holder, then C. Hiding them one
  // after another moves the answer along that order.
  engine.AddScene("s", {a, holder, c});
  EXPECT_EQ(engine.FindWithTag("enemy"), a.get());
  a->Hide();
  EXPECT_EQ(engine.FindWithTag("enemy"), b.get());
  holder->Hide();
  EXPECT_EQ(engine.FindWithTag("enemy"), c.get())
      << "an active object under an inactive parent does not count";
  c->Hide();
  EXPECT_EQ(engine.FindWithTag("enemy"), nullptr);
  EXPECT_EQ(engine.FindWithTag("nothing"), nullptr);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneUnloadAndComeFirst) {
  auto level = Make<Recorder>("Level");
  auto kept = Make<Recorder>("Kept");
  Scene& scene = engine.AddScene("level1", {level, kept});
  // The object moves to a scene of its own, which is listed first. Unloading level1 therefore runs
  // no hook on it.
  engine.KeepAcrossLoads(*kept);
  calls.clear();
  engine.UnloadScene(scene);
  EXPECT_EQ(calls, (std::vector<std::string>{"Level:disable", "Level:destroy"}));
  ASSERT_EQ(engine.Scenes().size(), 1u);
  EXPECT_EQ(engine.Scenes().front()->Name(), "DontDestroyOnLoad");
  engine.AddScene("level2", {Make<Recorder>("Next")});
  calls.clear();
  // No frame has run until now, so Kept still has its Start to come and gets it together with
  // Next.
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Kept:start", "Next:start", "Kept:update", "Next:update"}));
}

}  // namespace
}  // namespace lk::test
