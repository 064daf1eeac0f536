#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace lk::test {
namespace {

// --- Steps ---

struct StepCase {
  const char* name;
  float frame;      // real frame time (s)
  float timeScale;  // global time scale
  int frames;
  std::uint64_t steps;  // physics steps expected over all the frames
};

class PhysicsStepTest : public PhysicsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepTest, RunsFixedStepsOfScaledTime) {
  const StepCase& c = GetParam();
  engine.GetTime().timeScale = c.timeScale;
  Frames(c.frames, c.frame);
  EXPECT_EQ(physics.StepCount(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Steps, PhysicsStepTest,
                         ::testing::Values(StepCase{"OneStepPerFrameOf20ms", 0.02f, 1.0f, 10, 10},
                                           StepCase{"SixtyFramesASecondMakeFiftySteps", 1.0f / 60.0f, 1.0f,
                                                    60, 50},
                                           StepCase{"ShortFramesAddUp", 0.01f, 1.0f, 7, 3},
                                           StepCase{"ALongFrameMakesSeveral", 0.1f, 1.0f, 1, 5},
                                           StepCase{"AStallIsCappedByTheFrameTimeCap", 3.0f, 1.0f, 1, 5},
                                           StepCase{"HalfSpeedHalvesTheSteps", 0.02f, 0.5f, 10, 5},
                                           StepCase{"AtMostEightStepsAFrame", 0.1f, 3.0f, 2, 16},
                                           StepCase{"NoneAtTimeScaleZero", 0.02f, 0.0f, 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Contact enter rules ---

// What happens to B (which starts overlapping A) before a frame of one step.
enum class Act {
  Stay,
  Apart,
  Back,
  ApartAndBack,
  Hide,
  Show,
  HideAndShow,
  DisableArea,
  EnableArea,
  DisableAndEnable
};

struct Beat {
  Act act;
  int enters;  // enters A and B have each had after the frame
};

struct RuleCase {
  const char* name;
  bool startsHidden;
  std::vector<Beat> beats;
};

class ContactRuleTest : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {
 protected:
  void Do(Act act, Object& b) {
    ContactArea& area = AreaOf(b);
    switch (act) {
      case Act::Stay:
        break;
      case Act::Apart:
        MoveTo(b, {5.0f, 0.0f, 0.0f});
        break;
      case Act::Back:
        MoveTo(b, {0.5f, 0.0f, 0.0f});
        break;
      case Act::ApartAndBack:
        MoveTo(b, {5.0f, 0.0f, 0.0f});
        MoveTo(b, {0.5f, 0.0f, 0.0f});
        break;
      case Act::Hide:
        b.Hide();
        break;
      case Act::Show:
        b.Show();
        break;
      case Act::HideAndShow:
        b.Hide();
        b.Show();
        break;
      case Act::DisableArea:
        area.SetEnabled(false);
        break;
      case Act::EnableArea:
        area.SetEnabled(true);
        break;
      case Act::DisableAndEnable:
        area.SetEnabled(false);
        area.SetEnabled(true);
        break;
    }
  }
};

TEST_P(ContactRuleTest, BothSidesAreToldOncePerBeginOfTouching) {
  const RuleCase& c = GetParam();
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.5f, 0.0f, 0.0f});
  if (c.startsHidden) b->Hide();
  engine.AddScene("s", {a, b});
  for (std::size_t i = 0; i < c.beats.size(); ++i) {
    Do(c.beats[i].act, *b);
    Steps(1);
    ASSERT_EQ(LogOf(*a).count, c.beats[i].enters) << "A after beat " << i;
    ASSERT_EQ(LogOf(*b).count, c.beats[i].enters) << "B after beat " << i;
  }
  if (LogOf(*a).count > 0) {
    EXPECT_EQ(LogOf(*a).last.Get(), b.get()) << "A is told of B";
    EXPECT_EQ(LogOf(*b).last.Get(), a.get()) << "B is told of A";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ContactRuleTest,
    ::testing::Values(
        RuleCase{
            "OncePerTouchWhileStayingOverlapped",
            false,
            {{Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}, {Act::Stay, 1}}},
        RuleCase{"AgainAfterLeavingAndComingBack",
                 false,
                 {{Act::Stay, 1}, {Act::Apart, 1}, {Act::Stay, 1}, {Act::Back, 2}, {Act::Stay, 2}}},
        RuleCase{"NotAgainWhenNoStepSawThemApart",
                 false,
                 {{Act::Stay, 1}, {Act::ApartAndBack, 1}, {Act::Stay, 1}}},
        RuleCase{"AgainAfterHidingAndShowingWhileOverlapped",
                 false,
                 {{Act::Stay, 1}, {Act::Hide, 1}, {Act::Stay, 1}, {Act::Show, 2}, {Act::Stay, 2}}},
        RuleCase{"AgainAfterHidingAndShowingBetweenTwoSteps", false, {{Act::Stay, 1}, {Act::HideAndShow, 2}}},
        RuleCase{
            "AgainAfterDisablingAndEnablingTheArea",
            false,
            {{Act::Stay, 1}, {Act::DisableArea, 1}, {Act::Stay, 1}, {Act::EnableArea, 2}, {Act::Stay, 2}}},
        RuleCase{"AgainAfterDisablingAndEnablingBetweenTwoSteps",
                 false,
                 {{Act::Stay, 1}, {Act::DisableAndEnable, 2}, {Act::Stay, 2}}},
        RuleCase{"ADisabledAreaTouchesNothing",
                 false,
                 {{Act::DisableArea, 0}, {Act::Stay, 0}, {Act::EnableArea, 1}}},
        RuleCase{"ShownAlreadyOverlapping", true, {{Act::Stay, 0}, {Act::Show, 1}, {Act::Stay, 1}}},
        RuleCase{"HiddenSidesNeverTouch", true, {{Act::Stay, 0}, {Act::Apart, 0}, {Act::Back, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows its target in its update: the activation happens after that frame's physics phase.
class ShowInUpdate : public Component {
 public:
  void Update() override {
    if (target && !target->ActiveSelf()) target->Show();
  }
  Object* target = nullptr;
};

TEST_F(PhysicsTest, AnObjectShownDuringAFrameGetsItsEnterAtTheNextStepNotInThatFrame) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.3f, 0.0f, 0.0f});
  b->Hide();
  auto shower = engine.CreateObject("Shower");
  AddTestComponent<ShowInUpdate>(*shower, "ShowInUpdate")->target = b.get();
  engine.AddScene("s", {a, b, shower});
  Steps(1);
  ASSERT_TRUE(b->ActiveSelf());
  EXPECT_EQ(LogOf(*a).count, 0) << "the frame that shows it has had its step already";
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 1);
  EXPECT_EQ(LogOf(*b).count, 1);
}

TEST_F(PhysicsTest, NoContactsAtTimeScaleZero) {
  engine.AddScene("s", {Box("A", {0.0f, 0.0f, 0.0f}), Box("B", {0.5f, 0.0f, 0.0f})});
  engine.GetTime().timeScale = 0.0f;
  Frames(30);
  EXPECT_TRUE(lines.empty());
  engine.GetTime().timeScale = 1.0f;
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-B", "B<-A"}));
}

TEST_F(PhysicsTest, EveryLiveComponentOfBothObjectsIsToldButNotADisabledOne) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto* second = AddTestComponent<ContactLog>(*a, "ContactLog");
  auto* off = AddTestComponent<ContactLog>(*a, "ContactLog");
  off->SetEnabled(false);
  auto b = Box("B", {0.5f, 0.0f, 0.0f});
  engine.AddScene("s", {a, b});
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 1);
  EXPECT_EQ(second->count, 1);
  EXPECT_EQ(off->count, 0);
  EXPECT_EQ(LogOf(*b).count, 1);
}

TEST_F(PhysicsTest, TriggerAndSolidAreasWithoutBodiesTouchEveryKind) {
  // Solid areas without a body stand still, yet still report touching triggers and other solid areas.
  auto ground = Box("Ground", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}, false);
  auto wall = Box("Wall", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, false);
  auto trigger = Box("Trigger", {-1.5f, 0.0f, 0.0f}, {1.0f, 1.0f}, true);
  engine.AddScene("s", {ground, wall, trigger});
  Steps(3);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Ground<-Wall", "Wall<-Ground", "Ground<-Trigger", "Trigger<-Ground"}));
  EXPECT_EQ(ground->GetTransform().Position(), glm::vec3(0.0f));
  EXPECT_EQ(wall->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsTest, AreasOfOneObjectNeverTouchEachOther) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  a->AddComponent<ContactArea>()->size = {0.5f, 0.5f};
  auto b = Box("B", {5.0f, 0.0f, 0.0f});
  engine.AddScene("s", {a, b});
  Steps(3);
  EXPECT_TRUE(lines.empty());
  MoveTo(*b, {0.2f, 0.0f, 0.0f});
  Steps(1);
  // Each pair of areas is its own touch: B meets both of A's areas.
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-B", "B<-A", "A<-B", "B<-A"}));
}

// --- Delivery order ---

// Three overlapping areas whose Box2D bodies are made in the reverse of scene order.
std::vector<std::string> RunThreeOverlapping(
    Engine& engine, const std::function<std::shared_ptr<Object>(const char*, float)>& make,
    std::vector<std::string>& lines) {
  auto x = make("X", 0.0f);
  auto y = make("Y", 0.2f);
  auto z = make("Z", 0.4f);
  x->Hide(), y->Hide(), z->Hide();
  Scene& scene = engine.AddScene("three", {x, y, z});
  z->Show(), y->Show(), x->Show();
  engine.Frame(kStepFrame);
  std::vector<std::string> got = lines;
  lines.clear();
  engine.UnloadScene(scene);
  return got;
}

TEST_F(PhysicsTest, ContactsOfAStepAreDeliveredInSceneOrderTheSameEveryRun) {
  const auto make = [this](const char* name, float x) { return Box(name, {x, 0.0f, 0.0f}); };
  const std::vector<std::string> expected{"X<-Y", "Y<-X", "X<-Z", "Z<-X", "Y<-Z", "Z<-Y"};
  EXPECT_EQ(RunThreeOverlapping(engine, make, lines), expected);
  EXPECT_EQ(RunThreeOverlapping(engine, make, lines), expected) << "a second run delivers the same";
}

TEST_F(PhysicsTest, EachDeliveredContactIsTraced) {
  std::vector<std::string> trace;
  engine.SetTraceSink([&](std::string_view line) {
    if (line.find("contact") != std::string_view::npos) trace.emplace_back(line);
  });
  auto parent = engine.CreateObject("Lane");
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  a->SetParent(parent.get());
  engine.AddScene("s", {parent, Box("B", {0.5f, 0.0f, 0.0f})});
  Steps(2);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NE(trace[0].find("contact /Lane/A /B"), std::string::npos) << trace[0];
}

// --- Changes during delivery ---

// Acts on the object it touches, from inside the contact handler.
class OnContact : public Component {
 public:
  void OnContactEnter(Object& other) override {
    if (action) action(other);
  }
  std::function<void(Object&)> action;
};

TEST_F(PhysicsTest, AHandlerThatHidesItsOwnObjectStopsItsLaterContactsOfTheStep) {
  // The intro target of the first level: the first hit hides it; a second blast in the same step finds
  // it gone and is not reported to it.
  auto target = Box("Target", {0.0f, 0.0f, 0.0f});
  AddTestComponent<OnContact>(*target, "OnContact")->action = [&](Object&) { target->Hide(); };
  auto blast1 = Box("Blast1", {0.3f, 0.0f, 0.0f});
  auto blast2 = Box("Blast2", {-0.3f, 0.0f, 0.0f});
  engine.AddScene("s", {target, blast1, blast2});
  Steps(1);
  EXPECT_EQ(LogOf(*target).count, 1);
  // Blast1 is still told of the target (that delivery had begun), then of Blast2; the target's pair with
  // Blast2 had ended before its turn, so Blast2 only hears of Blast1.
  EXPECT_EQ(lines, (std::vector<std::string>{"Target<-Blast1", "Blast1<-Target", "Blast1<-Blast2",
                                             "Blast2<-Blast1"}));
}

TEST_F(PhysicsTest, ShowingObjectsInsideAHandlerGivesTheirContactsAtTheNextStep) {
  auto enemy = Box("Enemy", {0.0f, 0.0f, 0.0f});
  auto blast = Box("Blast", {0.3f, 0.0f, 0.0f});
  auto next = Box("NextWave", {-0.3f, 0.0f, 0.0f});
  next->Hide();
  AddTestComponent<OnContact>(*enemy, "OnContact")->action = [&](Object&) { next->Show(); };
  engine.AddScene("s", {enemy, blast, next});
  Steps(1);
  EXPECT_EQ(LogOf(*next).count, 0);
  Steps(1);
  EXPECT_EQ(LogOf(*next).count, 2) << "it meets the enemy and the blast";
  EXPECT_EQ(LogOf(*enemy).count, 2);
}

TEST_F(PhysicsTest, RemovingObjectsMidContactIsSafe) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.3f, 0.0f, 0.0f});
  auto c = Box("C", {0.6f, 0.0f, 0.0f});
  AddTestComponent<OnContact>(*a, "OnContact")->action = [](Object& other) {
    if (other.Name() == "B") other.Remove();
  };
  Scene& scene = engine.AddScene("s", {a, b, c});
  b.reset();
  Steps(1);
  // A removed B at their contact: B is not told any more, and its pair with C, due later, is dropped.
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-B", "A<-C", "C<-A"}));
  Steps(3);
  // Removed between steps while overlapping, and a whole scene unloaded from inside a handler.
  c->Remove();
  auto d = Box("D", {0.0f, 0.0f, 0.0f});
  AddTestComponent<OnContact>(*d, "OnContact")->action = [&](Object&) { engine.UnloadScene(scene); };
  engine.AddToScene(scene, d);
  a.reset(), c.reset(), d.reset();
  Steps(3);
  EXPECT_EQ(engine.FindScene("s"), nullptr);
  EXPECT_EQ(physics.TouchingPairs(), 0u);
}

// --- Areas added and shaped at run time ---

TEST_F(PhysicsTest, AnAreaAddedAtRunTimeTouchesFromTheNextStep) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto late = engine.CreateObject("Late");
  AddTestComponent<ContactLog>(*late, "ContactLog")->lines = &lines;
  MoveTo(*late, {0.8f, 0.0f, 0.0f});
  engine.AddScene("s", {a, late});
  Steps(2);
  EXPECT_TRUE(lines.empty());
  // Fields set right after adding, as a script does, are the ones the area is made with.
  auto* area = late->AddComponent<ContactArea>();
  area->shape = AreaShape::Circle;
  area->radius = 0.4f;
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-Late", "Late<-A"}));
}

TEST_F(PhysicsTest, ScaleGrowsTheAreaAndAScaleAnimationWhileTouchingIsNoNewEnter) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto parent = engine.CreateObject("Parent");
  auto b = Box("B", {1.6f, 0.0f, 0.0f});
  b->SetParent(parent.get());
  engine.AddScene("s", {a, parent});
  Steps(2);
  EXPECT_EQ(LogOf(*a).count, 0);
  parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});  // B sits at 3.2 now, its box 2 wide
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 0);
  b->GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});  // 6 wide: reaches back to 0.2
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 1);
  for (int i = 0; i < 20; ++i) {
    b->GetTransform().SetLocalScale({3.0f + 0.05f * static_cast<float>(i), 1.0f, 1.0f});
    Steps(1);
  }
  AreaOf(*b).shape = AreaShape::Circle;  // radius 0.5 × 3.95 × 2 still reaches A
  Steps(2);
  EXPECT_EQ(LogOf(*a).count, 1) << "the same touch goes on through a scale animation and a new shape";
}

TEST_F(PhysicsTest, AnAreaScaledToNothingTouchesNothingUntilItGrowsAgain) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.5f, 0.0f, 0.0f});
  engine.AddScene("s", {a, b});
  Steps(1);
  b->GetTransform().SetLocalScale(glm::vec3(0.0f));
  Steps(2);
  EXPECT_EQ(physics.AreasAtPoint({0.4f, 0.0f}), (std::vector<ContactArea*>{&AreaOf(*a)}));
  b->GetTransform().SetLocalScale(glm::vec3(1.0f));
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 2);
}

TEST_F(PhysicsTest, BadShapeValuesAreLoggedOnceWithTheObjectAndFieldAndTouchNothing) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.5f, 0.0f, 0.0f}, {0.0f, 1.0f});
  auto c = Circle("C", {-0.5f, 0.0f, 0.0f}, -1.0f);
  engine.AddScene("s", {a, b, c});
  Steps(5);
  EXPECT_EQ(LogOf(*a).count, 0);
  int sizeLines = 0, radiusLines = 0;
  for (const std::string& line : log.Captured()) {
    sizeLines += line.find("/B: ContactArea.size") != std::string::npos;
    radiusLines += line.find("/C: ContactArea.radius") != std::string::npos;
  }
  EXPECT_EQ(sizeLines, 1);
  EXPECT_EQ(radiusLines, 1);
  AreaOf(*b).size = {1.0f, 1.0f};
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 1) << "a corrected value works at once";
}

// --- The world's own life ---

TEST_F(PhysicsTest, AWorldMadeAfterTheSceneTakesItsLiveAreas) {
  Engine other(log);
  RegisterPhysicsTypes(other.Types());
  auto a = other.CreateObject("A");
  a->AddComponent<ContactArea>();
  auto* logA = AddTestComponent<ContactLog>(*a, "ContactLog");
  auto b = other.CreateObject("B");
  b->AddComponent<ContactArea>();
  b->GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
  other.AddScene("s", {a, b});
  other.Frame(kStepFrame);
  PhysicsWorld late(other);
  EXPECT_EQ(other.GetService<PhysicsWorld>(), &late);
  other.Frame(kStepFrame);
  EXPECT_EQ(logA->count, 1);
}

TEST_F(PhysicsTest, TheEngineOutlivesItsWorldSafely) {
  Engine other(log);
  RegisterPhysicsTypes(other.Types());
  auto world = std::make_unique<PhysicsWorld>(other);
  auto a = other.CreateObject("A");
  a->AddComponent<ContactArea>();
  other.AddScene("s", {a});
  other.Frame(kStepFrame);
  world.reset();
  EXPECT_EQ(other.GetService<PhysicsWorld>(), nullptr);
  a->Hide();
  a->Show();
  other.Frame(kStepFrame);
  a->Remove();
  other.Frame(kStepFrame);
}

// --- Point queries ---

TEST_F(PhysicsTest, AreasAtPointListsFrontMostFirst) {
  auto back = Box("Back", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f});
  auto first = Box("First", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f});
  auto later = Box("Later", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f});
  auto front = Box("Front", {1.0f, 1.0f, -2.0f}, {4.0f, 4.0f});
  auto elsewhere = Box("Elsewhere", {10.0f, 0.0f, -9.0f});
  engine.AddScene("s", {back, first, later, front, elsewhere});
  Frames(1);
  const std::vector<ContactArea*> expected{&AreaOf(*front), &AreaOf(*later), &AreaOf(*first), &AreaOf(*back)};
  EXPECT_EQ(physics.AreasAtPoint({0.5f, 0.5f}), expected);
  EXPECT_TRUE(physics.AreasAtPoint({50.0f, 0.0f}).empty());
}

TEST_F(PhysicsTest, AreasAtPointSkipsDisabledAreasAndInactiveObjects) {
  auto on = Box("On", {0.0f, 0.0f, 0.0f});
  auto disabled = Box("Disabled", {0.0f, 0.0f, -1.0f});
  auto parent = engine.CreateObject("Parent");
  auto child = Box("Child", {0.0f, 0.0f, -2.0f});
  child->SetParent(parent.get());
  engine.AddScene("s", {on, disabled, parent});
  Frames(1);
  AreaOf(*disabled).SetEnabled(false);
  parent->Hide();
  EXPECT_EQ(physics.AreasAtPoint({0.0f, 0.0f}), (std::vector<ContactArea*>{&AreaOf(*on)}));
  parent->Show();
  AreaOf(*disabled).SetEnabled(true);
  Frames(1);
  EXPECT_EQ(physics.AreasAtPoint({0.0f, 0.0f}).size(), 3u);
}

struct PointCase {
  const char* name;
  glm::vec2 point;
  bool inside;
};

class AreaShapeQueryTest : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(AreaShapeQueryTest, ShapeRotationOffsetAndScaleDecideWhatContainsThePoint) {
  // A circle of radius 1 at (0, 0); a box 2 × 0.4 turned 90° at (5, 0) with its centre offset by (0, 1) in
  // its own axes (so at (4, 0) in the world) and scaled ×2.
  auto circle = Circle("Circle", {0.0f, 0.0f, 0.0f}, 1.0f);
  auto box = Box("Box", {5.0f, 0.0f, 0.0f}, {2.0f, 0.4f});
  box->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  box->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  AreaOf(*box).offset = {0.0f, 0.5f};
  engine.AddScene("s", {circle, box});
  Frames(1);
  EXPECT_EQ(!physics.AreasAtPoint(GetParam().point).empty(), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points, AreaShapeQueryTest,
                         ::testing::Values(PointCase{"CircleCentre", {0.0f, 0.0f}, true},
                                           PointCase{"CircleEdge", {0.99f, 0.0f}, true},
                                           PointCase{"CircleBoundsCorner", {0.9f, 0.9f}, false},
                                           PointCase{"BoxCentre", {4.0f, 0.0f}, true},
                                           PointCase{"BoxLongAxisIsVertical", {4.0f, 1.9f}, true},
                                           PointCase{"BoxIsNarrowAcross", {4.5f, 0.0f}, false},
                                           PointCase{"BoxObjectOriginIsOutside", {5.0f, 0.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MirrorCase {
  const char* name;
  glm::vec3 euler;  // degrees
  glm::vec3 scale;
  glm::vec2 inside;   // where the offset box must be
  glm::vec2 outside;  // where a wrong turn or mirror would put it
};

class AreaOffsetTest : public PhysicsTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(AreaOffsetTest, TheOffsetFollowsTheObjectsTurnAndMirror) {
  // A small box whose centre is offset by (1, 0.5) in its object's own axes.
  auto object = Box("Sprite", {0.0f, 0.0f, 0.0f}, {0.4f, 0.4f});
  object->GetTransform().SetLocalEulerAngles(GetParam().euler);
  object->GetTransform().SetLocalScale(GetParam().scale);
  AreaOf(*object).offset = {1.0f, 0.5f};
  engine.AddScene("s", {object});
  Frames(1);
  EXPECT_EQ(physics.AreasAtPoint(GetParam().inside).size(), 1u);
  EXPECT_TRUE(physics.AreasAtPoint(GetParam().outside).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, AreaOffsetTest,
    ::testing::Values(MirrorCase{"Plain", {0, 0, 0}, {1, 1, 1}, {1, 0.5f}, {-1, 0.5f}},
                      MirrorCase{"Scaled", {0, 0, 0}, {2, 3, 1}, {2, 1.5f}, {1, 0.5f}},
                      MirrorCase{"MirroredByScale", {0, 0, 0}, {-1, 1, 1}, {-1, 0.5f}, {1, 0.5f}},
                      MirrorCase{"TurnedOverAboutY", {0, 180, 0}, {1, 1, 1}, {-1, 0.5f}, {-1, -0.5f}},
                      MirrorCase{"TurnedAboutZ", {0, 0, 90}, {1, 1, 1}, {-0.5f, 1}, {1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AreasAtPointFollowsObjectsMovedByScriptsEvenWithoutSteps) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  engine.AddScene("s", {a});
  engine.GetTime().timeScale = 0.0f;
  Frames(1);
  MoveTo(*a, {3.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(physics.AreasAtPoint({0.0f, 0.0f}).empty());
  EXPECT_EQ(physics.AreasAtPoint({3.0f, 0.0f}).size(), 1u);
  EXPECT_EQ(physics.StepCount(), 0u);
}

// A sync leaves an area alone while nothing about it changed; every way it can change without its own
// transform being set must still move it: its parent moved, scaled or turned, a new parent, its own values.
struct ChangeCase {
  const char* name;
  std::function<void(Object& parent, Object& child, Object& elsewhere)> change;
  glm::vec2 hit;   // where the child's area is after the change
  glm::vec2 miss;  // a point it does not cover after the change
};

class PhysicsUnmovedTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PhysicsUnmovedTest, AnAreaFollowsEveryChangeEvenWhenItsOwnTransformIsUntouched) {
  auto parent = engine.CreateObject("Parent");
  auto child = Box("Child", {0.0f, 0.0f, 0.0f});
  child->SetParent(parent.get());
  auto elsewhere = engine.CreateObject("Elsewhere");
  elsewhere->GetTransform().SetLocalPosition({0.0f, 6.0f, 0.0f});
  engine.AddScene("s", {parent, elsewhere});
  engine.GetTime().timeScale = 0.0f;  // syncs only: no step moves anything
  Frames(2);
  ASSERT_EQ(physics.AreasAtPoint({0.0f, 0.0f}).size(), 1u);
  GetParam().change(*parent, *child, *elsewhere);
  Frames(1);
  EXPECT_EQ(physics.AreasAtPoint(GetParam().hit).size(), 1u);
  EXPECT_TRUE(physics.AreasAtPoint(GetParam().miss).empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsUnmovedTest,
                         ::testing::Values(ChangeCase{"ParentMoved",
                                                      [](Object& p, Object&, Object&) {
                                                        p.GetTransform().SetLocalPosition({3, 0, 0});
                                                      },
                                                      {3.0f, 0.0f},
                                                      {0.0f, 0.0f}},
                                           ChangeCase{"ParentScaled",
                                                      [](Object& p, Object&, Object&) {
                                                        p.GetTransform().SetLocalScale({4, 1, 1});
                                                      },
                                                      {1.5f, 0.0f},
                                                      {0.0f, 0.6f}},
                                           ChangeCase{"ParentTurned",
                                                      [](Object& p, Object& c, Object&) {
                                                        c.GetComponent<ContactArea>()->offset = {0.0f, 0.0f};
                                                        c.GetTransform().SetLocalPosition({2, 0, 0});
                                                        p.GetTransform().SetLocalEulerAngles({0, 0, 90});
                                                      },
                                                      {0.0f, 2.0f},
                                                      {2.0f, 0.0f}},
                                           ChangeCase{
                                               "NewParent",
                                               [](Object&, Object& c, Object& e) { c.SetParent(&e, false); },
                                               {0.0f, 6.0f},
                                               {0.0f, 0.0f}},
                                           ChangeCase{"OwnOffset",
                                                      [](Object&, Object& c, Object&) {
                                                        c.GetComponent<ContactArea>()->offset = {0, -3};
                                                      },
                                                      {0.0f, -3.0f},
                                                      {0.0f, 0.0f}},
                                           ChangeCase{"OwnSize",
                                                      [](Object&, Object& c, Object&) {
                                                        c.GetComponent<ContactArea>()->size = {5, 1};
                                                      },
                                                      {2.0f, 0.0f},
                                                      {0.0f, 0.7f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk::test
