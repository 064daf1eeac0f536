// A small engine set up for tests: a captured log, a fixed frame time and helpers to build scenes in code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Engine.h"
#include "platform/FieldCodec.h"

namespace lk::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(log) {
    log.SetCapture(true), log.SetSink([](LogLevel, std::string_view) {});
  }

  // Runs `count` frames of the fixed frame time.
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i)
      engine.Frame(dt);
  }

  // A detached object with one component of type C. A test-only type is registered on its first use, under
  // the compiler's name for it: such types are never named in data.
  template <class C>
  std::shared_ptr<Object> Make(const std::string& name, C** out = nullptr) {
    auto object = engine.CreateObject(name);
    if (!engine.Types().Find<C>()) engine.Types().Register<C>(typeid(C).name());
    C* c = object->AddComponent<C>();
    if (out) *out = c;
    return object;
  }

  // How many captured log lines contain `text`.
  std::size_t LinesContaining(const std::string& text) const {
    return static_cast<std::size_t>(
        std::count_if(log.Captured().begin(), log.Captured().end(),
                      [&](const auto& line) { return line.find(text) != std::string::npos; }));
  }

  Log log;
  Engine engine;
};

// Loads single field values the way the scene loader does, for fields that hold no object references: a
// reference asked for fails the test.
class NoReferences : public FieldLoadContext {
 public:
  void DeferReference(const std::string& path, std::function<bool(Object&, std::string&)>) override {
    ADD_FAILURE() << "no reference expected, got one to \"" << path << "\"";
  }
};

// Adds a component of a test-only type, registering the type under `name` on its first use (the engine
// adds only registered types).
template <class C>
C* AddTestComponent(Object& object, const char* name) {
  if (!object.GetEngine().Types().Find<C>()) object.GetEngine().Types().Register<C>(name);
  return object.AddComponent<C>();
}

}  // namespace lk::test
