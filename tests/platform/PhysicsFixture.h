// Small physics scenes for tests: an engine with a physics world, objects with contact areas built in code,
// and a script that writes down every contact enter it gets.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk::test {

// One physics step per frame.
inline constexpr float kStepFrame = PhysicsWorld::kStep;

// Notes "Self<-Other" in a shared list for every contact enter, and keeps its own count.
class ContactLog : public Component {
 public:
  void OnContactEnter(Object& other) override {
    ++count;
    last = MakeRef(&other);
    if (lines) lines->push_back(GetObject().Name() + "<-" + other.Name());
  }

  int count = 0;
  Ref<Object> last;
  std::vector<std::string>* lines = nullptr;
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() { RegisterPhysicsTypes(engine.Types()); }

  // A detached object at `position` with a box area of `size` and a contact log.
  std::shared_ptr<Object> Box(const std::string& name, glm::vec3 position, glm::vec2 size = {1.0f, 1.0f},
                              bool trigger = true) {
    auto object = engine.CreateObject(name);
    object->GetTransform().SetLocalPosition(position);
    auto* area = object->AddComponent<ContactArea>();
    area->size = size;
    area->isTrigger = trigger;
    AddTestComponent<ContactLog>(*object, "ContactLog")->lines = &lines;
    return object;
  }

  std::shared_ptr<Object> Circle(const std::string& name, glm::vec3 position, float radius,
                                 bool trigger = true) {
    auto object = Box(name, position, {1.0f, 1.0f}, trigger);
    auto* area = object->GetComponent<ContactArea>();
    area->shape = AreaShape::Circle;
    area->radius = radius;
    return object;
  }

  static ContactLog& LogOf(const Object& object) { return *object.GetComponent<ContactLog>(); }
  static ContactArea& AreaOf(const Object& object) { return *object.GetComponent<ContactArea>(); }
  static void MoveTo(Object& object, glm::vec3 position) { object.GetTransform().SetLocalPosition(position); }

  // Frames of exactly one physics step each.
  void Steps(int count) { Frames(count, kStepFrame); }

  PhysicsWorld physics{engine};
  std::vector<std::string> lines;
};

}  // namespace lk::test
