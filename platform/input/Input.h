// The mouse and touch state of the frame, and the delivery of the frame's pointer events. A backend (the
// window, or a scripted-input replay) pushes raw events; the input phase of each frame applies them in
// order, updates the state scripts read during the rest of the frame, tells the event handlers (the UI)
// of each event, and sends pointer events to the contact areas under the pointer.
//
// The pointer is the mouse or the primary touch: the touch that went down while the pointer was not held.
// It stays primary until it ends; touches that go down meanwhile never move the pointer.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/PhaseHook.h"
#include "platform/input/PointerEvent.h"

namespace lk {

class Engine;
class PointerDispatch;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  // Screen pixels.
  glm::vec2 position{0.0f};
  // How far it moved in this frame (screen pixels).
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Registers itself as the engine's Input service and joins the input phase.
  explicit Input(Engine& engine);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- For backends ---
  // Queues an event; it takes effect in the next input phase.
  void Push(const PointerEvent& event);
  // Runs at the start of every input phase, before the queued events apply (a replay pushes its
  // frame's events here). Returns an id for removal.
  int AddFeeder(std::function<void()> feeder);
  void RemoveFeeder(int id);
  // Called for every event as it applies, after the state has taken it; returns an id for removal.
  using EventHandler = std::function<void(const PointerEvent&)>;
  int AddEventHandler(EventHandler handler);
  void RemoveEventHandler(int id);
  // Answers IsPointerOverUi for a screen point; the UI system sets it.
  void SetUiQuery(std::function<bool(glm::vec2 screen)> query) { uiQuery_ = std::move(query); }

  // --- For scripts ---
  // False until the pointer has had its first event.
  bool PointerPresent() const { return pointerPresent_; }
  // Screen pixels.
  glm::vec2 PointerPosition() const { return pointerPosition_; }
  // The pointer's button went down / up in this frame (readable until the next input phase).
  bool PointerWentDown() const { return wentDown_; }
  bool PointerWentUp() const { return wentUp_; }
  // The button is held now.
  bool PointerHeld() const { return held_; }
  // The touches of this frame in the order they went down; touches that ended in this frame are still
  // listed (phase Ended) until the next input phase.
  const std::vector<Touch>& Touches() const { return touches_; }
  const Touch* FindTouch(int id) const;
  // Is the pointer (PointerEvent::kMouse), or touch `touchId`, over a UI control that takes pointer
  // input? False for a touch that is not in this frame's list.
  bool IsPointerOverUi(int touchId = PointerEvent::kMouse) const;

 private:
  void RunInputPhase();
  void BeginFrame();
  void Apply(const PointerEvent& event);
  void ApplyTouch(const PointerEvent& event);
  // True when the event moves the pointer or its button.
  bool ApplyPointer(const PointerEvent& event);
  Touch* FindTouchMutable(int id);

  Engine& engine_;
  std::vector<PointerEvent> queue_;
  std::vector<std::pair<int, std::function<void()>>> feeders_;
  std::vector<std::pair<int, EventHandler>> handlers_;
  int nextId_ = 1;
  std::function<bool(glm::vec2)> uiQuery_;
  std::unique_ptr<PointerDispatch> dispatch_;

  bool pointerPresent_ = false;
  glm::vec2 pointerPosition_{0.0f};
  bool wentDown_ = false;
  bool wentUp_ = false;
  bool held_ = false;
  // Which source holds the button: the mouse, or the primary touch's id.
  int pointerOwner_ = PointerEvent::kMouse;
  static constexpr int kNoTouch = -2;
  // The touch that drives the pointer; kNoTouch while no touch is primary.
  int primaryTouch_ = kNoTouch;
  std::vector<Touch> touches_;
  // Declared last, so that the hook ends before anything it uses goes.
  PhaseHook inputHook_;
};

}  // namespace lk
