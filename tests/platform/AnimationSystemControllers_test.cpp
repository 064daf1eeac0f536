// Controller files and animators' lives: refused files named with file and field, a file read once and
// shared, animators that come alive before the system or in any order, and when a scene's files are read.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "AnimationSystemFixture.h"

namespace lk::test {
namespace {

// --- Refused controller files ---

TEST_F(AnimationSystemTest, BadControllerFilesAreRefusedWithFileAndFieldAndTheAnimatorStaysIdle) {
  // Each entry of lines is matched as a substring of the log, so a case can leave the tail of a
  // message open, as bad_property does after "active,".
  struct Case {
    const char* controller;
    std::vector<std::string> lines;
  };
  // bad_keys and bad_fill expect several lines from one file: reading goes on after the first
  // mistake, so all of these are reported in one load. The last case holds a path instead of a
  // name, and its message carries no file name because the name itself is refused.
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
    // Every case names its object "Broken", so lines left over from an earlier case could
    // otherwise be taken for this one's.
    log.ClearCaptured();
    Animator* anim = Animated("Broken", c.controller);
    // With no usable controller there is no parameter or state to act on. Both calls and the three
    // frames must pass without effect, and the GetBool check below shows that the trigger was not
    // kept for later.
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

// Two kinds of line are told apart here: the mistake inside the file is logged once for the file,
// while the line naming the animator comes once for each animator that asked for it.
TEST_F(AnimationSystemTest, AControllerFileIsReadOnceAndSharedByItsAnimators) {
  Animator* first = Animated("A", "bad_state");
  Animator* second = Animated("B", "bad_state");
  Frames(1);
  EXPECT_EQ(LinesContaining("anim/bad_state.json: transitions[0]"), 1u);
  EXPECT_TRUE(log.Contains("/A: Animator:"));
  EXPECT_TRUE(log.Contains("/B: Animator:"));

  Animator* third = Animated("C", "machine");
  Animator* fourth = Animated("D", "machine");
  // No frame has run since C and D were added, so a controller must be there as soon as the
  // animator is live in its scene and asked for it.
  EXPECT_NE(third->Controller(), nullptr);
  EXPECT_EQ(third->Controller(), fourth->Controller());
  // A refused controller reads back as null, so this says that A and B end up alike; the sharing
  // of a loaded controller shows in the line above.
  EXPECT_EQ(first->Controller(), second->Controller());
}

TEST_F(AnimationSystemTest, AnimatorsLiveBeforeTheSystemJoinIt) {
  // A second engine is needed because the fixture has already built its animation system on its
  // own engine. Both write to the same log.
  Engine other(log);
  RegisterAnimationTypes(other.Types());
  auto object = other.CreateObject("Early");
  EventLog* events = AddTestComponent<EventLog>(*object, "EventLog");
  object->AddComponent<Animator>()->controller = "events";
  other.AddScene("s", {object});
  // The animator went live in AddScene, when this engine had no animation system. The constructor
  // has to pick it up, or the frame below would fire nothing.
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

// Scene order is depth first: an object, then its children, then its next sibling, and one scene
// after the other. Row holds A (with A1 below it), B and C, and D is in the second scene, which
// gives A, A1, B, B, C, D.
TEST_F(AnimationSystemTest, AnimatorsPlayInSceneOrderWhateverOrderTheyCameAliveIn) {
  engine.Types().Register<OrderLog>("OrderLog");
  std::vector<std::string> heard;
  auto make = [&](const std::string& name, int animators) {
    auto object = engine.CreateObject(name);
    // The component keeps a bare pointer to a local list of the test, so no frame may run after
    // that list is gone.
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
  // A1 is made after B and C but hangs below A, so the order of creation and the expected order
  // differ.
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
  // A takes its child A1 along when it hides and shows. The animators thus return with D first and
  // A's branch last, nearly the reverse of what is expected. Coming back restarts the clip, which
  // is why LoopStart is heard again.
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
  // Counts before reading, so an attempt that fails counts too. The key is the file name without
  // its folder. The using line keeps the base's other ReadFile overloads visible, which this
  // override would hide.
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
  // Declared before the system that reads through it, so it is destroyed after it.
  CountingFiles counted;
  AnimationSystem system(other, counted, LANEKEEP_FIXTURES_DIR);
  // A pool of hidden goblins: one with a good controller, one with a broken one.
  auto pool = other.CreateObject("Pool");
  auto make = [&](const std::string& name, const std::string& controller) {
    auto goblin = other.CreateObject(name);
    AddTestComponent<EventLog>(*goblin, "EventLog");
    goblin->AddComponent<Animator>()->controller = controller;
    // Switched off before it joins the pool and the scene, so neither animator comes alive during
    // loading and a read cannot be put down to that.
    goblin->SetActive(false);
    goblin->SetParent(pool.get());
    // The bare pointer stays good after the local shared pointer is gone because the pool holds
    // its children.
    return goblin.get();
  };
  Object* good = make("Good", "events");
  Object* broken = make("Broken", "bad_state");
  other.AddScene("level", {pool});
  other.Frame(kFrame);
  EXPECT_EQ(counted.reads["events.json"], 1) << "read in the scene's first frame, while still hidden";
  EXPECT_EQ(LinesContaining("bad_state"), 0u) << "a broken file is reported when it is used, not before";

  // Showing the goblin must find the controller already loaded: the count stays at 1 while the
  // clip starts and fires its event at time 0.
  good->Show();
  other.Frame(kFrame);
  EXPECT_EQ(counted.reads["events.json"], 1);
  ASSERT_NE(good->GetComponent<Animator>()->Controller(), nullptr);
  EXPECT_EQ(good->GetComponent<EventLog>()->calls, Calls{"LoopStart"});

  // First use of the broken controller: now both the mistake in the file and the animator's own
  // line appear.
  broken->Show();
  other.Frame(kFrame);
  EXPECT_EQ(LinesContaining("anim/bad_state.json: transitions[0]"), 1u);
  EXPECT_TRUE(log.Contains("/Pool/Broken: Animator: controller \"bad_state\" cannot be used"));
}

}  // namespace
}  // namespace lk::test
