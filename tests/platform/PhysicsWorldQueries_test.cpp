// Point queries on the physics world: areas at a point front-most first, what a shape's rotation, offset,
// scale and mirror contain, and areas that follow every move of their objects even without steps.
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace lk::test {
namespace {

// --- Point queries ---

TEST_F(PhysicsTest, AreasAtPointListsFrontMostFirst) {
  // The point (0.5, 0.5) lies in four of the five boxes, so the list's order is what is checked.
  // Smaller z comes first: -2, then the two at 0, then 5. First and Later have the same depth, and
  // there the one added later to the scene is listed ahead.
  auto back = Box("Back", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f});
  auto first = Box("First", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f});
  auto later = Box("Later", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f});
  auto front = Box("Front", {1.0f, 1.0f, -2.0f}, {4.0f, 4.0f});
  // With z = -9 this box would head the list if depth alone counted. It stands at x = 10, away
  // from the point, so it must be left out.
  auto elsewhere = Box("Elsewhere", {10.0f, 0.0f, -9.0f});
  engine.AddScene("s", {back, first, later, front, elsewhere});
  Frames(1);
  const std::vector<ContactArea*> expected{&AreaOf(*front), &AreaOf(*later), &AreaOf(*first), &AreaOf(*back)};
  EXPECT_EQ(physics.AreasAtPoint({0.5f, 0.5f}), expected);
  EXPECT_TRUE(physics.AreasAtPoint({50.0f, 0.0f}).empty());
}

TEST_F(PhysicsTest, AreasAtPointSkipsDisabledAreasAndInactiveObjects) {
  auto on = Box("On", {0.0f, 0.0f, 0.0f});
  // Both areas that get switched off are nearer than On, so either of them would show up ahead of
  // it if the query failed to skip it.
  auto disabled = Box("Disabled", {0.0f, 0.0f, -1.0f});
  auto parent = engine.CreateObject("Parent");
  auto child = Box("Child", {0.0f, 0.0f, -2.0f});
  child->SetParent(parent.get());
  // Child is not listed here; it enters the scene through its parent, which is also how hiding the
  // parent later reaches it.
  engine.AddScene("s", {on, disabled, parent});
  Frames(1);
  // No frame runs between these switches and the query, so the query must respect them at once and
  // not wait for the next sync.
  AreaOf(*disabled).SetEnabled(false);
  parent->Hide();
  EXPECT_EQ(physics.AreasAtPoint({0.0f, 0.0f}), (std::vector<ContactArea*>{&AreaOf(*on)}));
  parent->Show();
  AreaOf(*disabled).SetEnabled(true);
  // Coming back is checked only after a frame, so this does not promise that a re-enabled area is
  // found before one has run.
  Frames(1);
  EXPECT_EQ(physics.AreasAtPoint({0.0f, 0.0f}).size(), 3u);
}

// One point against the fixed circle and box below; the name becomes the suffix of the generated
// test.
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
  // Size 2 × 0.4 under scale 2 is 4 × 0.8, and the quarter turn stands it upright: around its
  // centre (4, 0) it covers x from 3.6 to 4.4 and y from -2 to 2.
  auto box = Box("Box", {5.0f, 0.0f, 0.0f}, {2.0f, 0.4f});
  box->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  box->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  // The offset is scaled before it is turned: (0, 0.5) becomes (0, 1), the 90° turn makes that
  // (-1, 0), and from x = 5 the centre lands at x = 4.
  AreaOf(*box).offset = {0.0f, 0.5f};
  engine.AddScene("s", {circle, box});
  Frames(1);
  // Only hit or no hit is compared. That is enough because the circle ends at x = 1 and the box
  // starts at 3.6, so each point can belong to one of them at most.
  EXPECT_EQ(!physics.AreasAtPoint(GetParam().point).empty(), GetParam().inside);
}

// The near misses tell right from almost right. (0.9, 0.9) is inside the circle's bounding square
// but about 1.27 from its centre; (4.5, 0) would be inside if the box still lay flat; (5, 0) would
// be inside if the offset were ignored.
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
  // Rotation and scale both act on the offset as well as on the box, so each case can be solved by
  // hand from the offset (1, 0.5).
  object->GetTransform().SetLocalEulerAngles(GetParam().euler);
  object->GetTransform().SetLocalScale(GetParam().scale);
  AreaOf(*object).offset = {1.0f, 0.5f};
  engine.AddScene("s", {object});
  Frames(1);
  // The box is only 0.4 wide before scaling, so a hit pins its centre closely; a large box could
  // cover both points and hide a wrong sign.
  EXPECT_EQ(physics.AreasAtPoint(GetParam().inside).size(), 1u);
  EXPECT_TRUE(physics.AreasAtPoint(GetParam().outside).empty());
}

// Scaled takes (1, 0.5) to (2, 1.5) with factors 2 and 3. A half turn about Y negates x only,
// giving (-1, 0.5); its outside point (-1, -0.5) is where a half turn about Z would go. A quarter
// turn about Z maps (x, y) to (-y, x), giving (-0.5, 1).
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
  // At time scale 0 no physics step runs, so the area can only reach its new place through the
  // sync done in each frame.
  engine.GetTime().timeScale = 0.0f;
  Frames(1);
  MoveTo(*a, {3.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(physics.AreasAtPoint({0.0f, 0.0f}).empty());
  EXPECT_EQ(physics.AreasAtPoint({3.0f, 0.0f}).size(), 1u);
  // Confirms the premise: with a step count of 0, no step can have moved the area.
  EXPECT_EQ(physics.StepCount(), 0u);
}

// A sync leaves an area alone while nothing about it changed; every way it can change without its own
// transform being set must still move it: its parent moved, scaled or turned, a new parent, its own values.
struct ChangeCase {
  const char* name;
  // Applied after the area has settled at the origin; it may alter any of the three objects, and
  // the next frame has to pick that up.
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
  // Elsewhere has no area of its own, so a hit at (0, 6) can only be the child after it changes
  // parent.
  elsewhere->GetTransform().SetLocalPosition({0.0f, 6.0f, 0.0f});
  engine.AddScene("s", {parent, elsewhere});
  engine.GetTime().timeScale = 0.0f;  // syncs only: no step moves anything
  // The second frame syncs with nothing changed, so the change below reaches an area that has
  // already been left alone once.
  Frames(2);
  // If the area were not at the origin to begin with, the miss points would prove nothing, so the
  // test stops here.
  ASSERT_EQ(physics.AreasAtPoint({0.0f, 0.0f}).size(), 1u);
  GetParam().change(*parent, *child, *elsewhere);
  Frames(1);
  EXPECT_EQ(physics.AreasAtPoint(GetParam().hit).size(), 1u);
  EXPECT_TRUE(physics.AreasAtPoint(GetParam().miss).empty());
}

// Hit and miss together show that the area moved or reshaped rather than merely grew. NewParent
// passes false to SetParent and expects the child at its new parent's place, (0, 6), so its local
// position is kept and not its world one.
INSTANTIATE_TEST_SUITE_P(Changes, PhysicsUnmovedTest,
                         ::testing::Values(ChangeCase{"ParentMoved",
                                                      [](Object& p, Object&, Object&) {
                                                        p.GetTransform().SetLocalPosition({3, 0, 0});
                                                      },
                                                      {3.0f, 0.0f},
                                                      {0.0f, 0.0f}},
                                           ChangeCase{"ParentScaled",
                                                      [](Object& p, Object&, Object&) {
                                                        // Width 1 becomes 4, reaching x = 2, so 1.5 is a
                                                        // hit. The height keeps its factor 1, so (0, 0.6)
                                                        // stays outside.
                                                        p.GetTransform().SetLocalScale({4, 1, 1});
                                                      },
                                                      {1.5f, 0.0f},
                                                      {0.0f, 0.6f}},
                                           ChangeCase{"ParentTurned",
                                                      [](Object& p, Object& c, Object&) {
                                                        c.GetComponent<ContactArea>()->offset = {0.0f, 0.0f};
                                                        // A child at its parent's origin would stay in place
                                                        // when the parent turns. Set 2 along x, it is
                                                        // carried by the 90° turn to (0, 2).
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
                                                        // Half of 5 reaches x = 2.5 and covers 2; half of 1
                                                        // reaches only y = 0.5 and leaves 0.7 outside.
                                                        c.GetComponent<ContactArea>()->size = {5, 1};
                                                      },
                                                      {2.0f, 0.0f},
                                                      {0.0f, 0.7f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk::test
