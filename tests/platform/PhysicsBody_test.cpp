/*
 * Checks how bodies move their objects: free fall, landing and stacking, and what happens when a
 * body is added, disabled or removed while the scene runs. The fixture tests build detached
 * objects, set up their bodies, hand them to a scene and advance it with Steps, one physics step
 * of 0.02 s per frame. Results are read from the transforms, the bodies' velocities and the
 * ContactLog counts. The last test builds its own engine twice instead and compares the two runs.
 */
#include "platform/physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace lk::test {
namespace {

class PhysicsBodyTest : public PhysicsTest {
 protected:
  // A coin: a circle of radius 0.25 with a body, dropped from `height`.
  std::shared_ptr<Object> Coin(const std::string& name, glm::vec3 position, bool trigger = false) {
    // Coins and the ground are solid unless asked otherwise, the reverse of the fixture's default.
    // Circle also attaches the ContactLog that LogOf reads later.
    auto coin = Circle(name, position, 0.25f, trigger);
    coin->AddComponent<PhysicsBody>();
    return coin;
  }
  // Ground 10 wide and 1 high with its top at y = 0.5.
  std::shared_ptr<Object> Ground(bool trigger = false) {
    return Box("Ground", {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f}, trigger);
  }
  static PhysicsBody& BodyOf(const Object& o) { return *o.GetComponent<PhysicsBody>(); }
  static glm::vec3 At(const Object& o) { return o.GetTransform().Position(); }
};

// --- Motion ---

struct FallCase {
  const char* name;
  float gravityScale;
  glm::vec2 velocity;  // at the start (units/s)
};

class BodyFallTest : public PhysicsBodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BodyFallTest, MovesByItsVelocityAndGravityTimesItsScale) {
  const FallCase& c = GetParam();
  auto object = engine.CreateObject("Body");
  auto* body = object->AddComponent<PhysicsBody>();
  body->gravityScale = c.gravityScale;
  body->velocity = c.velocity;
  engine.AddScene("s", {object});
  constexpr int n = 50;  // one second of steps
  Steps(n);
  // Box2D integrates the velocity first, then the position, once per step.
  const float dt = PhysicsWorld::kStep;
  const float g = -9.81f * c.gravityScale;
  // Velocity after step k is v + g*k*dt, and adding up k = 1..n gives the n(n + 1)/2 term. Dropped
  // falls 9.81 * 0.0004 * 1275 = 5.003 in 50 steps; the continuous formula g*t*t/2 gives 4.905,
  // which is outside the tolerance of 0.01.
  const float y = c.velocity.y * n * dt + g * dt * dt * n * (n + 1) / 2.0f;
  EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-4f);
  EXPECT_NEAR(body->velocity.y, c.velocity.y + g * n * dt, 1e-3f);
  EXPECT_NEAR(At(*object).x, c.velocity.x * n * dt, 1e-3f);
  EXPECT_NEAR(At(*object).y, y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Falls, BodyFallTest,
                         ::testing::Values(FallCase{"Dropped", 1.0f, {0.0f, 0.0f}},
                                           FallCase{"NoGravity", 0.0f, {2.0f, -1.0f}},
                                           FallCase{"DoubleGravity", 2.0f, {0.0f, 0.0f}},
                                           FallCase{"HopUpAndLeft", 1.0f, {-0.5f, 6.0f}},
                                           FallCase{"FlungUpAndRight", 1.0f, {4.0f, 5.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, ScriptsMoveTheObjectAndSetTheVelocityBetweenSteps) {
  auto object = engine.CreateObject("Body");
  object->GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
  auto* body = object->AddComponent<PhysicsBody>();
  body->gravityScale = 0.0f;
  body->velocity = {1.0f, 0.0f};
  engine.AddScene("s", {object});
  Steps(10);
  EXPECT_NEAR(At(*object).x, 0.2f, 1e-4f);
  EXPECT_EQ(At(*object).z, 3.0f) << "physics keeps the object's depth";
  // Both writes must reach the physics side before the next step: 10 steps at -5 units/s take y
  // from 2 to 1, and x stays at -4 because the sideways velocity was replaced.
  object->GetTransform().SetPosition({-4.0f, 2.0f, 3.0f});
  body->velocity = {0.0f, -5.0f};
  Steps(10);
  EXPECT_NEAR(At(*object).x, -4.0f, 1e-4f);
  EXPECT_NEAR(At(*object).y, 1.0f, 1e-4f);
}

// In world units the child goes from 10 to 11 in one second at 1 unit/s. The parent sits at 10
// with scale 2, so the local position that gives this is (11 - 10) / 2 = 0.5.
TEST_F(PhysicsBodyTest, AChildBodyWritesItsWorldPositionThroughItsParent) {
  auto parent = engine.CreateObject("Parent");
  parent->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  auto child = engine.CreateObject("Child");
  child->SetParent(parent.get());
  auto* body = child->AddComponent<PhysicsBody>();
  body->gravityScale = 0.0f;
  body->velocity = {1.0f, 0.0f};
  engine.AddScene("s", {parent});
  Steps(50);
  EXPECT_NEAR(At(*child).x, 11.0f, 1e-3f);
  EXPECT_NEAR(child->GetTransform().LocalPosition().x, 0.5f, 1e-3f);
}

TEST_F(PhysicsBodyTest, ABodyDoesNotSpin) {
  auto box = Box("Crate", {0.0f, 2.0f, 0.0f}, {0.5f, 0.5f}, false);
  // The tilt makes the crate land on a corner while sliding, which would turn a body that was free
  // to rotate. Held at 30 degrees, its lowest corner is 0.25 * (sin 30 + cos 30) = 0.34 below the
  // centre, so it rests near y = 0.84.
  box->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  box->AddComponent<PhysicsBody>()->velocity = {2.0f, 0.0f};
  engine.AddScene("s", {Ground(), box});
  Steps(100);
  EXPECT_NEAR(box->GetTransform().EulerAngles().z, 30.0f, 1e-3f);
  EXPECT_LT(At(*box).y, 1.0f) << "it came down onto the ground";
}

TEST_F(PhysicsBodyTest, AKinematicBodyIgnoresGravityAndIsNotStopped) {
  auto coin = Coin("Coin", {0.0f, 2.0f, 0.0f});
  BodyOf(*coin).isKinematic = true;
  BodyOf(*coin).velocity = {0.0f, -2.0f};
  auto ground = Ground();
  engine.AddScene("s", {ground, coin});
  Steps(100);
  // 100 steps at -2 units/s cover 4 units, from y = 2 to y = -2, straight through solid ground
  // that would have stopped a falling coin at 0.75.
  EXPECT_NEAR(At(*coin).y, -2.0f, 1e-3f);
  EXPECT_EQ(LogOf(*coin).count, 1) << "it still reports passing through";
}

// --- Landing ---

struct LandingCase {
  const char* name;
  bool groundIsTrigger;
  bool coinIsTrigger;
  bool lands;
};

class LandingTest : public PhysicsBodyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ACoinLandsOnlyWhereBothAreasAreSolid) {
  const LandingCase& c = GetParam();
  auto ground = Ground(c.groundIsTrigger);
  auto coin = Coin("Coin", {1.0f, 3.0f, 0.0f}, c.coinIsTrigger);
  engine.AddScene("s", {ground, coin});
  // Three seconds: the coin reaches the ground after about 0.7 s, then has time to settle, or to
  // drop far below -5 if nothing holds it.
  Steps(150);
  if (c.lands) {
    EXPECT_NEAR(At(*coin).y, 0.75f, 0.02f) << "resting on the ground's top";
    EXPECT_NEAR(BodyOf(*coin).velocity.y, 0.0f, 0.05f);
    EXPECT_NEAR(At(*coin).x, 1.0f, 1e-3f);
  } else {
    EXPECT_LT(At(*coin).y, -5.0f) << "fell through";
  }
  EXPECT_EQ(LogOf(*coin).count, 1) << "one enter as it reached the ground, however long it rests there";
  EXPECT_EQ(LogOf(*ground).count, 1);
  EXPECT_EQ(LogOf(*coin).last.Get(), ground.get());
  EXPECT_EQ(At(*ground), glm::vec3(0.0f)) << "an area without a body never moves";
  EXPECT_EQ(physics.AreasAtPoint({0.0f, 0.0f}), (std::vector<ContactArea*>{&AreaOf(*ground)}));
}

INSTANTIATE_TEST_SUITE_P(Landings, LandingTest,
                         ::testing::Values(LandingCase{"SolidOnSolid", false, false, true},
                                           LandingCase{"SolidThroughTrigger", true, false, false},
                                           LandingCase{"TriggerThroughSolid", false, true, false},
                                           LandingCase{"TriggerThroughTrigger", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, BodiesCollideWithEachOther) {
  auto low = Box("Low", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f}, false);
  low->AddComponent<PhysicsBody>();
  // The 0.1 offset keeps this centre over the lower crate, whose half width is 0.25, so it stays
  // on top. The resting heights are 0.5 + 0.25 = 0.75 and 0.75 + 0.5 = 1.25.
  auto high = Box("High", {0.1f, 3.0f, 0.0f}, {0.5f, 0.5f}, false);
  high->AddComponent<PhysicsBody>();
  engine.AddScene("s", {Ground(), low, high});
  Steps(200);
  EXPECT_NEAR(At(*low).y, 0.75f, 0.03f);
  EXPECT_NEAR(At(*high).y, 1.25f, 0.05f) << "the upper crate rests on the lower one";
  EXPECT_EQ(LogOf(*high).count, 1);
  EXPECT_EQ(LogOf(*high).last.Get(), low.get());
}

TEST_F(PhysicsBodyTest, ABodyAddedAtRunTimeCarriesItsAreaWithoutANewEnter) {
  // The hat that flies off an enemy: a trigger area that already touches the head, given a body.
  auto head = Box("Head", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
  auto hat = Box("Hat", {0.0f, 0.5f, 0.0f}, {0.5f, 0.5f});
  engine.AddScene("s", {head, hat});
  Steps(1);
  ASSERT_EQ(LogOf(*hat).count, 1);
  auto* body = hat->AddComponent<PhysicsBody>();
  body->velocity = {4.0f, 5.0f};
  Steps(5);
  // After five steps the hat's centre is near y = 0.94 and its lower edge near 0.69, still below
  // the head's top at 1.0, so the pair has not ended. A body that started the touch afresh would
  // make the count 2.
  EXPECT_EQ(LogOf(*hat).count, 1) << "the touch goes on while the hat leaves";
  EXPECT_GT(At(*hat).x, 0.3f);
  Steps(150);
  EXPECT_LT(At(*hat).y, -10.0f) << "gravity brings it down";
  EXPECT_EQ(physics.TouchingPairs(), 0u);
}

TEST_F(PhysicsBodyTest, ADisabledBodyStandsStillAndItsAreaStillTouches) {
  // A trigger, so that it reports the touch without holding the coin up; on solid ground the last
  // fall below 0.5 could not happen.
  auto ground = Ground(true);
  auto coin = Coin("Coin", {0.0f, 3.0f, 0.0f});
  engine.AddScene("s", {ground, coin});
  Steps(5);
  const glm::vec3 held = At(*coin);
  BodyOf(*coin).SetEnabled(false);
  Steps(20);
  EXPECT_EQ(At(*coin), held);
  MoveTo(*coin, {0.0f, 0.5f, 0.0f});
  Steps(1);
  EXPECT_EQ(LogOf(*coin).count, 1) << "the area still works without its body";
  BodyOf(*coin).SetEnabled(true);
  Steps(1);
  EXPECT_LT(At(*coin).y, 0.5f) << "falls again from where the script put it";
  EXPECT_EQ(LogOf(*coin).count, 1) << "and the touch goes on";
}

TEST_F(PhysicsBodyTest, RemovingABodyWhileItRestsOnTheGroundIsSafe) {
  auto ground = Ground();
  auto coin = Coin("Coin", {0.0f, 1.0f, 0.0f});
  auto hatless = engine.CreateObject("BodyOnly");
  hatless->AddComponent<PhysicsBody>();
  engine.AddScene("s", {ground, coin, hatless});
  Steps(60);
  ASSERT_EQ(physics.TouchingPairs(), 1u);
  coin->Remove();
  // The local pointers still hold both objects here, so the pair has to end because the coin was
  // removed, not because it was destroyed.
  hatless->Remove();
  Steps(5);
  EXPECT_EQ(physics.TouchingPairs(), 0u);
  auto again = Coin("Again", {0.0f, 1.0f, 0.0f});
  engine.AddToScene(*ground->GetScene(), again);
  Steps(60);
  EXPECT_NEAR(At(*again).y, 0.75f, 0.02f);
}

// --- Determinism ---

std::vector<float> RunHoppingCoins() {
  Log log;
  log.SetSink([](LogLevel, std::string_view) {});
  Engine engine(log);
  RegisterPhysicsTypes(engine.Types());
  PhysicsWorld physics(engine);
  std::vector<std::shared_ptr<Object>> roots;
  auto ground = engine.CreateObject("Ground");
  auto* area = ground->AddComponent<ContactArea>();
  area->size = {20.0f, 1.0f};
  area->isTrigger = false;
  roots.push_back(ground);
  for (int i = 0; i < 12; ++i) {
    auto coin = engine.CreateObject("Coin" + std::to_string(i));
    // Neighbours start sqrt(0.09 + 0.01) = 0.32 apart but are 0.5 across, so the coins overlap
    // from the start and push each other. That makes the result depend on how the contacts are
    // solved, not just on free flight.
    coin->GetTransform().SetLocalPosition(
        {0.3f * static_cast<float>(i), 1.0f + 0.1f * static_cast<float>(i), 0});
    auto* c = coin->AddComponent<ContactArea>();
    c->shape = AreaShape::Circle;
    c->radius = 0.25f;
    c->isTrigger = false;
    coin->AddComponent<PhysicsBody>()->velocity = {-0.5f, 6.0f};
    roots.push_back(coin);
  }
  engine.AddScene("s", roots);
  // A frame of 1/60 s is shorter than the 0.02 s step, so frames and steps do not line up here as
  // they do with Steps.
  for (int i = 0; i < 120; ++i)
    engine.Frame(1.0f / 60.0f);
  std::vector<float> out;
  for (const auto& r : roots) {
    out.push_back(r->GetTransform().Position().x);
    out.push_back(r->GetTransform().Position().y);
  }
  return out;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSamePositionsEveryRun) {
  // Compared without a tolerance: 13 objects with x and y give 26 floats per run, and the smallest
  // drift in one of them fails.
  EXPECT_EQ(RunHoppingCoins(), RunHoppingCoins());
}

}  // namespace
}  // namespace lk::test
