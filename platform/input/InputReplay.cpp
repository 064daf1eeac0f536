/*
 * Plays a parsed script back through an Input feeder. The constructor splits the entries into a
 * list timed by frame and one timed by seconds; in each input phase Feed takes what has come due
 * from both, and Deliver resizes the screen or pushes a pointer event. Frame times are not pushed:
 * the caller has to ask FrameTime for them. LoadInputScript builds a replay from a file and gives
 * up on the whole file if one line is bad.
 */
#include "platform/input/InputReplay.h"

#include <algorithm>
#include <iterator>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/input/Input.h"

namespace lk {

InputReplay::InputReplay(Engine& engine, Input& input, InputScript script, std::string label)
    : engine_(engine), input_(input), script_(std::move(script)), label_(std::move(label)) {
  for (std::size_t i = 0; i < script_.entries.size(); ++i) {
    // Frame 0 marks an entry timed in seconds. The lists hold indexes into the script, so that
    // sorting them restores file order.
    const InputScriptEntry& entry = script_.entries[i];
    (entry.frame > 0 ? byFrame_ : byTime_).push_back(i);
    if (entry.kind == InputScriptEntry::Kind::FrameTime)
      frameTimes_.emplace_back(entry.frame, entry.frameTime);
  }
  if (script_.initialScreen) {
    if (Screen* screen = engine_.GetService<Screen>()) {
      screen->SetSize(*script_.initialScreen);
    } else {
      engine_.GetLog().Warning(label_ + ": no screen to size; the window size is ignored");
    }
  }
  feederId_ = input_.AddFeeder([this] { Feed(); });
}

InputReplay::~InputReplay() {
  // The feeder captures this, so it must go before the replay does; the Input therefore has to
  // outlive the replay.
  input_.RemoveFeeder(feederId_);
}

float InputReplay::FrameTime(std::uint64_t frame, float fallback) const {
  // The last frame time recorded at or before `frame`.
  auto after = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                                [](std::uint64_t f, const auto& entry) { return f < entry.first; });
  // With times recorded at frames 1 and 10, frame 9 finds the entry of 10 and steps back to that
  // of 1. Of two times on the same frame, the later line wins.
  return after == frameTimes_.begin() ? fallback : std::prev(after)->second;
}

std::uint64_t InputReplay::LastFrame() const {
  return byFrame_.empty() ? 0 : script_.entries[byFrame_.back()].frame;
}

bool InputReplay::Due(const InputScriptEntry& entry) const {
  const Time& time = engine_.GetTime();
  // An entry whose frame has already passed is still due, so it is delivered late and not lost.
  if (entry.frame > 0) return entry.frame <= time.frameCount;
  return entry.time <= time.unscaledTime;
}

void InputReplay::Feed() {
  // Both lists are in time order, so the due entries are a prefix of each; merged back in file order.
  std::vector<std::size_t> due;
  while (nextByFrame_ < byFrame_.size() && Due(script_.entries[byFrame_[nextByFrame_]]))
    due.push_back(byFrame_[nextByFrame_++]);
  while (nextByTime_ < byTime_.size() && Due(script_.entries[byTime_[nextByTime_]]))
    due.push_back(byTime_[nextByTime_++]);
  // Due indexes 0 and 2 by frame and 1 by time are gathered as 0, 2, 1 and delivered as 0, 1, 2.
  std::sort(due.begin(), due.end());
  for (std::size_t i : due)
    Deliver(script_.entries[i]);
  delivered_ += due.size();
}

void InputReplay::Deliver(const InputScriptEntry& entry) {
  const std::string where = label_ + ":" + std::to_string(entry.line) + ": ";
  switch (entry.kind) {
    case InputScriptEntry::Kind::FrameTime:
      return;  // the run loop asks FrameTime
    case InputScriptEntry::Kind::Screen:
      if (Screen* screen = engine_.GetService<Screen>()) {
        screen->SetSize(entry.screen);
      } else {
        engine_.GetLog().Warning(where + "no screen to size; the window size is ignored");
      }
      return;
    case InputScriptEntry::Kind::Pointer:
      break;
  }
  PointerEvent event = entry.event;
  // Converted only now, so the main camera of this frame decides where the world position lands on
  // the screen.
  if (entry.world) {
    const Camera* camera = Camera::Main(engine_);
    if (!camera) {
      engine_.GetLog().Error(where + "no main camera to place a world position; the event is dropped");
      return;
    }
    event.position = camera->WorldToScreen({event.position.x, event.position.y, 0.0f});
  }
  input_.Push(event);
}

std::shared_ptr<InputReplay> LoadInputScript(Engine& engine, FileLayer& files,
                                             const std::filesystem::path& file) {
  const std::string label = file.string();
  Input* input = engine.GetService<Input>();
  if (!input) {
    engine.GetLog().Error(label + ": no input system to replay into");
    return nullptr;
  }
  std::string readError;
  const std::optional<std::string> text = files.ReadFile(file, read_limits::kInputFile, &readError);
  if (!text) {
    engine.GetLog().Error(label + ": cannot read the scripted-input file: " + readError);
    return nullptr;
  }
  std::vector<std::string> errors;
  InputScript script = InputScript::Parse(*text, label, errors);
  for (const std::string& error : errors)
    engine.GetLog().Error(error);
  if (!errors.empty()) return nullptr;
  return std::make_shared<InputReplay>(engine, *input, std::move(script), label);
}

}  // namespace lk
