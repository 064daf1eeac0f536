// A small engine set up for tests: a captured log, a fixed frame time and helpers to build scenes in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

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

  // A detached object with one component of type C.
  template <class C>
  std::shared_ptr<Object> Make(const std::string& name, C** out = nullptr) {
    auto object = engine.CreateObject(name);
    C* c = object->AddComponent<C>();
    if (out) *out = c;
    return object;
  }

  Log log;
  Engine engine;
};

}  // namespace lk::test
