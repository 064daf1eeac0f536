// An engine with a screen, input and the UI system, helpers that build a canvas of controls in code, and
// pointer gestures that run frames.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "EngineFixture.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace lk::test {

// Records the calls that bindings make, as "Method(arg)", with the frame they came in.
class CallLog : public Component {
 public:
  static void Describe(TypeBuilder<CallLog>& t) {
    t.Method("Clickdown", &CallLog::Clickdown).Method("Clickup", &CallLog::Clickup);
    t.Method("Buy", &CallLog::Buy).Method("Note", &CallLog::Note).Method("Volume", &CallLog::Volume);
  }
  void Clickdown(int index) { Add("Clickdown(" + std::to_string(index) + ")"); }
  void Clickup(int index) { Add("Clickup(" + std::to_string(index) + ")"); }
  void Buy(int item) { Add("Buy(" + std::to_string(item) + ")"); }
  void Note() { Add("Note()"); }
  void Volume(float v) { Add("Volume(" + std::to_string(v) + ")"); }
  void Update() override { updates.push_back(calls.size()); }

  std::vector<std::string> calls;
  // How many calls there were when each update ran.
  std::vector<std::size_t> updates;

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

class UiTest : public EngineTest {
 protected:
  UiTest() : screen(engine), input(engine), ui(engine, input) {
    RegisterUiTypes(engine.Types());
    RegisterCameraTypes(engine.Types());
    engine.Types().Register<CallLog>("CallLog");
  }

  // A detached canvas root of the default 1280×720 reference.
  Object& NewCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto root = engine.CreateObject(name);
    root->AddComponent<lk::Canvas>()->sortingOrder = sortingOrder;
    roots.push_back(root);
    return *root;
  }

  // A control pinned by its bottom-left corner to its parent's bottom-left corner: it covers `min` to
  // `min + size` in the parent's space (canvas space under a canvas: y up, reference pixels).
  Object& Control(Object& parent, const std::string& name, glm::vec2 min, glm::vec2 size, bool image = true) {
    auto object = engine.CreateObject(name);
    auto* rect = object->AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = min;
    rect->sizeDelta = size;
    if (image) object->AddComponent<UiImage>();
    object->SetParent(&parent);
    return *object;
  }

  // A root object with a call log.
  CallLog& NewLog(const std::string& name = "Log") {
    auto object = engine.CreateObject(name);
    CallLog* log = object->AddComponent<CallLog>();
    roots.push_back(object);
    return *log;
  }

  void Load() {
    engine.AddScene("ui", roots);
    roots.clear();
  }

  // Canvas space of the default window to screen pixels (y flips).
  static glm::vec2 At(glm::vec2 canvas) { return {canvas.x, 720.0f - canvas.y}; }

  void Push(PointerAction action, glm::vec2 screenPoint, int id = PointerEvent::kMouse) {
    input.Push(PointerEvent{action, id, screenPoint});
  }
  // One event, then one frame.
  void Down(glm::vec2 screenPoint, int id = PointerEvent::kMouse) {
    Step(PointerAction::Down, screenPoint, id);
  }
  void Move(glm::vec2 screenPoint, int id = PointerEvent::kMouse) {
    Step(PointerAction::Move, screenPoint, id);
  }
  void Up(glm::vec2 screenPoint, int id = PointerEvent::kMouse) { Step(PointerAction::Up, screenPoint, id); }
  void Tap(glm::vec2 screenPoint, int id = PointerEvent::kMouse) {
    Down(screenPoint, id);
    Up(screenPoint, id);
  }

  std::vector<std::shared_ptr<Object>> roots;
  Screen screen;
  Input input;
  UiSystem ui;

 private:
  void Step(PointerAction action, glm::vec2 screenPoint, int id) {
    Push(action, screenPoint, id);
    Frames(1);
  }
};

// Binds `method` of `target` with an optional int argument.
inline MethodBinding Bind(Object& target, const std::string& method, std::optional<int> arg = std::nullopt) {
  MethodBinding binding;
  binding.target = MakeRef(&target);
  binding.method = method;
  if (arg) binding.arg = *arg;
  return binding;
}

}  // namespace lk::test
