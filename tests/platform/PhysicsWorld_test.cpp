// The physics world's steps and life: fixed steps of scaled time, areas added and shaped at run time,
// bad shape values, a world made after its scene and an engine that outlives its world.
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"

namespace lk::test {
namespace {

// --- Steps ---

struct StepCase {
  // The expected count is the total over all frames, so time left over from one frame and used in
  // a later one is included.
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

// A step is 0.02 s of scaled time. Seven frames of 0.01 s make 0.07 s: three steps, with 0.01 s
// left waiting. The 3 s stall gives the same 5 steps as a 0.1 s frame. At time scale 3 a 0.1 s
// frame is worth 15 steps, so the limit of 8 applies and two frames give 16.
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

// --- Areas added and shaped at run time ---

TEST_F(PhysicsTest, AnAreaAddedAtRunTimeTouchesFromTheNextStep) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto late = engine.CreateObject("Late");
  // The log is there from the start, so the empty list after two steps shows that an object
  // without an area touches nothing.
  AddTestComponent<ContactLog>(*late, "ContactLog")->lines = &lines;
  MoveTo(*late, {0.8f, 0.0f, 0.0f});
  engine.AddScene("s", {a, late});
  Steps(2);
  EXPECT_TRUE(lines.empty());
  // Fields set right after adding, as a script does, are the ones the area is made with.
  auto* area = late->AddComponent<ContactArea>();
  area->shape = AreaShape::Circle;
  area->radius = 0.4f;
  // The circle reaches back from 0.8 to 0.4 and A's box ends at 0.5, so they overlap by 0.1 and
  // both sides must report it.
  Steps(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-Late", "Late<-A"}));
}

TEST_F(PhysicsTest, ScaleGrowsTheAreaAndAScaleAnimationWhileTouchingIsNoNewEnter) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto parent = engine.CreateObject("Parent");
  // B starts at 1.1, clear of A's edge at 0.5, so any touch has to come from the scaling.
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
  // The parent's factor 2 still applies, so B's half width runs from 3 to 3.95 and its left edge
  // from 0.2 to -0.75. It overlaps A throughout, and a rescale that remade the touch would raise
  // the count.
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
  // At full size B would cover x from 0 to 1, this point included, so finding A alone shows that
  // the scaled-down area is gone from queries too.
  EXPECT_EQ(physics.AreasAtPoint({0.4f, 0.0f}), (std::vector<ContactArea*>{&AreaOf(*a)}));
  b->GetTransform().SetLocalScale(glm::vec3(1.0f));
  Steps(1);
  // One enter from the first step and one after growing back: scaling to nothing ended the first
  // touch, so the return counts as new.
  EXPECT_EQ(LogOf(*a).count, 2);
}

TEST_F(PhysicsTest, BadShapeValuesAreLoggedOnceWithTheObjectAndFieldAndTouchNothing) {
  auto a = Box("A", {0.0f, 0.0f, 0.0f});
  auto b = Box("B", {0.5f, 0.0f, 0.0f}, {0.0f, 1.0f});
  auto c = Circle("C", {-0.5f, 0.0f, 0.0f}, -1.0f);
  engine.AddScene("s", {a, b, c});
  // Several steps run with the bad values in place, so a message written at each step would be
  // counted more than once below.
  Steps(5);
  EXPECT_EQ(LogOf(*a).count, 0);
  int sizeLines = 0, radiusLines = 0;
  for (const std::string& line : log.Captured()) {
    // Each comparison adds 1 for a matching line and 0 otherwise; the text looked for holds both
    // the object's path and the field's name.
    sizeLines += line.find("/B: ContactArea.size") != std::string::npos;
    radiusLines += line.find("/C: ContactArea.radius") != std::string::npos;
  }
  EXPECT_EQ(sizeLines, 1);
  EXPECT_EQ(radiusLines, 1);
  // Only B is corrected. C keeps its radius of -1, so the single touch counted next is B's.
  AreaOf(*b).size = {1.0f, 1.0f};
  Steps(1);
  EXPECT_EQ(LogOf(*a).count, 1) << "a corrected value works at once";
}

// --- The world's own life ---

TEST_F(PhysicsTest, AWorldMadeAfterTheSceneTakesItsLiveAreas) {
  // The fixture's engine already has its world, so a second engine is needed to run a scene before
  // any world exists.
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
  // Construction has to take in the areas already live in the scene and register the world as the
  // engine's service. Being declared after the engine, it is also destroyed before it.
  PhysicsWorld late(other);
  EXPECT_EQ(other.GetService<PhysicsWorld>(), &late);
  other.Frame(kStepFrame);
  EXPECT_EQ(logA->count, 1);
}

TEST_F(PhysicsTest, TheEngineOutlivesItsWorldSafely) {
  Engine other(log);
  RegisterPhysicsTypes(other.Types());
  // Held by pointer so that it can be destroyed in mid-test while its engine and scene live on.
  auto world = std::make_unique<PhysicsWorld>(other);
  auto a = other.CreateObject("A");
  a->AddComponent<ContactArea>();
  other.AddScene("s", {a});
  other.Frame(kStepFrame);
  world.reset();
  // The world must take itself out of the engine's services when it goes, or later lookups would
  // return a dangling pointer.
  EXPECT_EQ(other.GetService<PhysicsWorld>(), nullptr);
  // Nothing is compared from here on: hiding, showing, removing and running frames only have to
  // work for an area whose world is gone.
  a->Hide();
  a->Show();
  other.Frame(kStepFrame);
  a->Remove();
  other.Frame(kStepFrame);
}

}  // namespace
}  // namespace lk::test
