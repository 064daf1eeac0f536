// The animation system on the controller files of tests/fixtures/anim/: a component that writes down the
// events of the fixture clips, and a fixture that gives an object an animator playing a controller.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/FileLayer.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTypes.h"
#include "platform/anim/Animator.h"

namespace lk::test {

// Takes the events of the fixture clips and writes them down as "Method(arg)".
class EventLog : public Component {
 public:
  static void Describe(TypeBuilder<EventLog>& t) {
    t.Method("Entered", &EventLog::Entered)
        .Method("Tick", &EventLog::Tick)
        .Method("LoopStart", &EventLog::LoopStart);
  }
  void Entered(const std::string& state) { calls.push_back("Entered(" + state + ")"); }
  void Tick(int n) { calls.push_back("Tick(" + std::to_string(n) + ")"); }
  void LoopStart() { calls.push_back("LoopStart"); }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The controller files of tests/fixtures/anim/.
class AnimationSystemTest : public EngineTest {
 protected:
  AnimationSystemTest() : animation(engine, files, LANEKEEP_FIXTURES_DIR) {
    RegisterAnimationTypes(engine.Types());
  }

  // A root object named `name` with an event log and an animator playing `controller`, in a scene of its own.
  Animator* Animated(const std::string& name, const std::string& controller, EventLog** events = nullptr) {
    auto object = engine.CreateObject(name);
    EventLog* log = AddTestComponent<EventLog>(*object, "EventLog");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = controller;
    if (events) *events = log;
    engine.AddScene(name, {object});
    return animator;
  }

  NativeFileLayer files;
  AnimationSystem animation;
};

}  // namespace lk::test
