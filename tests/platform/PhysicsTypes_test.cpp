/*
 * Checks the type records through which the engine finds the physics components, reads and writes
 * their fields as JSON, and copies them. The fixture's constructor registers the types, so the
 * tests can look them up at once. The last test goes from the records to behaviour: it copies an
 * object and steps the scene to see the copy move and touch.
 */
#include "platform/physics/PhysicsTypes.h"

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace lk::test {
namespace {

std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const FieldInfo& f : type.fields)
    names.push_back(f.name);
  return names;
}

TEST_F(PhysicsTest, ThePhysicsComponentsAreRegisteredByNameWithTheirFields) {
  const TypeInfo* area = engine.Types().Find("ContactArea");
  const TypeInfo* body = engine.Types().Find("PhysicsBody");
  ASSERT_NE(area, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(FieldNames(*area), (std::vector<std::string>{"shape", "size", "radius", "offset", "isTrigger"}));
  EXPECT_EQ(FieldNames(*body), (std::vector<std::string>{"velocity", "gravityScale", "isKinematic"}));
  // Lookup by type must give the very same record as lookup by name, not an equal copy.
  EXPECT_EQ(engine.Types().Find<ContactArea>(), area);
}

TEST_F(PhysicsTest, SceneValuesAreReadThroughTheFieldTableAndBadShapesRefused) {
  auto object = engine.CreateObject("O");
  auto* area = object->AddComponent<ContactArea>();
  const TypeInfo& type = area->Type();
  NoReferences context;
  std::string error;
  const auto load = [&](const char* field, const nlohmann::json& value) {
    // Cleared first, so that the message checks below see the text of the latest load alone.
    error.clear();
    return type.FindField(field)->load(*area, value, context, error);
  };
  EXPECT_TRUE(load("shape", "circle"));
  EXPECT_EQ(area->shape, AreaShape::Circle);
  EXPECT_EQ(type.FindField("shape")->dump(*area), "circle");
  EXPECT_TRUE(load("size", nlohmann::json::array({2.0, 0.5})));
  EXPECT_EQ(area->size, glm::vec2(2.0f, 0.5f));
  EXPECT_TRUE(load("isTrigger", false));
  EXPECT_FALSE(area->isTrigger);

  EXPECT_FALSE(load("shape", "hexagon"));
  EXPECT_NE(error.find("\"box\" or \"circle\""), std::string::npos) << error;
  EXPECT_NE(error.find("hexagon"), std::string::npos) << error;
  // A value of the wrong JSON type is refused just like an unknown name.
  EXPECT_FALSE(load("shape", 3));
  EXPECT_EQ(area->shape, AreaShape::Circle) << "a refused value leaves the field as it was";
}

TEST_F(PhysicsTest, ACopiedTemplateHasItsOwnWorkingAreaAndBody) {
  // A pool's template, never in a scene itself.
  auto blast = Circle("Blast", {0.0f, 0.0f, 0.0f}, 0.7f);
  auto* body = blast->AddComponent<PhysicsBody>();
  body->gravityScale = 0.0f;
  body->velocity = {1.0f, 0.0f};
  auto target = Box("Target", {2.0f, 0.0f, 0.0f});
  Scene& scene = engine.AddScene("s", {target});
  Object* copy = engine.Instantiate(*blast, scene);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<ContactArea>()->shape, AreaShape::Circle);
  EXPECT_EQ(copy->GetComponent<ContactArea>()->radius, 0.7f);
  // The copy travels 1 unit to x = 1. The target's left edge is at 2 - 0.5 = 1.5, so with radius
  // 0.7 the touch begins near x = 0.8, at about step 40; without the copied velocity it would not
  // get there.
  Steps(50);
  EXPECT_NEAR(copy->GetTransform().Position().x, 1.0f, 1e-3f);
  EXPECT_EQ(blast->GetTransform().Position().x, 0.0f) << "the template stays where it was";
  EXPECT_EQ(LogOf(*target).count, 1);
  EXPECT_EQ(LogOf(*target).last.Get(), copy);
}

}  // namespace
}  // namespace lk::test
