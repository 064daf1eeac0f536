/*
 * Turns queued pointer events into mouse and touch state for the frame and passes them on. The
 * input phase resets the last frame's marks, runs the feeders, then applies the queued events in
 * order. Apply rewrites or drops events that do not fit the current state, updates touches and
 * pointer, calls the handlers and last the dispatcher. Mouse and touches share one pointer, which
 * stays with whichever pressed it until that one lets go.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/PointerDispatch.h"

namespace lk {

Input::Input(Engine& engine) : engine_(engine), dispatch_(std::make_unique<PointerDispatch>(engine)) {
  engine_.SetService<Input>(this);
  inputHook_ = engine_.AddPhaseHook(Phase::Input, [this] { RunInputPhase(); });
}

Input::~Input() {
  if (engine_.GetService<Input>() == this) engine_.SetService<Input>(nullptr);
}

void Input::Push(const PointerEvent& event) {
  queue_.push_back(event);
}

int Input::AddFeeder(std::function<void()> feeder) {
  // Feeders and handlers draw on one counter, so their ids never coincide.
  feeders_.emplace_back(nextId_, std::move(feeder));
  return nextId_++;
}

void Input::RemoveFeeder(int id) {
  std::erase_if(feeders_, [id](const auto& entry) { return entry.first == id; });
}

int Input::AddEventHandler(EventHandler handler) {
  handlers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void Input::RemoveEventHandler(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

const Touch* Input::FindTouch(int id) const {
  for (const Touch& touch : touches_) {
    if (touch.id == id) return &touch;
  }
  return nullptr;
}

Touch* Input::FindTouchMutable(int id) {
  return const_cast<Touch*>(FindTouch(id));
}

bool Input::IsPointerOverUi(int touchId) const {
  if (!uiQuery_) return false;
  // The mouse is answered from the shared pointer, whose position may have come from a finger.
  if (touchId == PointerEvent::kMouse) return pointerPresent_ && uiQuery_(pointerPosition_);
  const Touch* touch = FindTouch(touchId);
  return touch && uiQuery_(touch->position);
}

void Input::RunInputPhase() {
  // The reset must come first, or it would wipe the marks of the events applied below. Feeders run
  // before the queue is taken, so what they push is handled in this same frame.
  BeginFrame();
  for (std::size_t i = 0; i < feeders_.size(); ++i)
    feeders_[i].second();
  // Events pushed while these are handled (by a button's method, say) wait for the next frame.
  std::vector<PointerEvent> events;
  events.swap(queue_);
  for (const PointerEvent& event : events)
    Apply(event);
  // Runs while a pointer is present, even in a frame with no events.
  if (pointerPresent_) dispatch_->Refresh(pointerPosition_);
}

void Input::BeginFrame() {
  // Two separate marks, so a press and a release within one frame both show.
  wentDown_ = wentUp_ = false;
  // A lifted touch stays listed as Ended until the next input phase, which gives readers time to
  // see it.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& touch : touches_) {
    // The starting assumption for each held finger; a move or up applied later in the phase
    // replaces it.
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = glm::vec2(0.0f);
  }
}

void Input::Apply(const PointerEvent& raw) {
  PointerEvent event = raw;
  if (event.id >= 0) {
    // Every touch reaches the handlers as down, moves, up: a repeated down is a move, and a move or up
    // of a touch that is not down is dropped.
    const Touch* touch = FindTouch(event.id);
    const bool down = touch && touch->phase != TouchPhase::Ended;
    if (event.action == PointerAction::Down && down) event.action = PointerAction::Move;
    if (event.action != PointerAction::Down && !down) return;
    ApplyTouch(event);
  } else if (event.id == PointerEvent::kMouse) {
    const bool mouseHeld = held_ && pointerOwner_ == PointerEvent::kMouse;
    if (event.action == PointerAction::Down && mouseHeld) event.action = PointerAction::Move;
    // A release without a mouse press still moves the pointer but does not count as a second
    // release.
    if (event.action == PointerAction::Up && !mouseHeld) event.action = PointerAction::Move;
  } else {
    return;  // no such pointer
  }
  // State is updated before the handlers run, so they see the result of the event. They also get
  // events that do not drive the pointer, such as those of a second finger; the dispatcher does
  // not.
  const bool drivesPointer = ApplyPointer(event);
  for (std::size_t i = 0; i < handlers_.size(); ++i)
    handlers_[i].second(event);
  if (drivesPointer) dispatch_->OnPointerEvent(event);
}

void Input::ApplyTouch(const PointerEvent& event) {
  if (event.action == PointerAction::Down) {
    // A finger that lifted earlier in this frame and comes down again starts a new touch.
    std::erase_if(touches_, [&](const Touch& t) { return t.id == event.id; });
    touches_.push_back(Touch{event.id, event.position, glm::vec2(0.0f), TouchPhase::Began});
    return;
  }
  // Apply has dropped moves and ups of touches that are not down, so the lookup finds one.
  Touch& touch = *FindTouchMutable(event.id);
  // Summed over the frame: moves from x = 10 to 14 and then to 11 leave a delta of 1.
  touch.deltaPosition += event.position - touch.position;
  touch.position = event.position;
  if (event.action == PointerAction::Up) {
    touch.phase = TouchPhase::Ended;
  } else if (touch.phase != TouchPhase::Began) {
    // Began is kept for the whole frame, so a finger that lands and moves at once still reads as
    // new.
    touch.phase = TouchPhase::Moved;
  }
}

bool Input::ApplyPointer(const PointerEvent& event) {
  const bool fromMouse = event.id == PointerEvent::kMouse;
  if (fromMouse) {
    // The mouse waits while a touch holds the pointer.
    if (held_ && pointerOwner_ != PointerEvent::kMouse) return false;
  } else if (event.action == PointerAction::Down) {
    // A finger turned away here stays without the pointer until it lifts and comes down again.
    if (held_ || primaryTouch_ != kNoTouch) return false;
    primaryTouch_ = event.id;
  } else if (event.id != primaryTouch_) {
    return false;
  }
  pointerPresent_ = true;
  pointerPosition_ = event.position;
  if (event.action == PointerAction::Down) {
    held_ = true;
    wentDown_ = true;
    pointerOwner_ = event.id;
  } else if (event.action == PointerAction::Up) {
    held_ = false;
    wentUp_ = true;
    // Other fingers still down do not inherit the pointer, since their ids do not match; the next
    // fresh press can take it.
    if (!fromMouse) primaryTouch_ = kNoTouch;
  }
  return true;
}

}  // namespace lk
