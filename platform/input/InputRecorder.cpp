#include "platform/input/InputRecorder.h"

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/camera/Screen.h"
#include "platform/input/Input.h"

namespace lk {

InputRecorder::InputRecorder(Engine& engine, Input& input) : engine_(engine), input_(input) {
  screen_ = Screen::SizeOf(engine_);
  script_.initialScreen = screen_;
  handlerId_ = input_.AddEventHandler([this](const PointerEvent& event) { Record(event); });
  // A replay sets the window size at the start of the phase, so the size is read at its end: replaying
  // a recording and recording that again gives the same lines.
  inputHook_ = engine_.AddPhaseHook(Phase::Input, [this] { EndOfInputPhase(); });
}

InputRecorder::~InputRecorder() {
  input_.RemoveEventHandler(handlerId_);
}

void InputRecorder::EndOfInputPhase() {
  const Time& time = engine_.GetTime();
  InputScriptEntry entry;
  entry.frame = time.frameCount;
  // The frame time the engine took, after its cap: replaying it gives the same clocks.
  if (!frameTime_ || *frameTime_ != time.unscaledDeltaTime) {
    frameTime_ = time.unscaledDeltaTime;
    entry.kind = InputScriptEntry::Kind::FrameTime;
    entry.frameTime = time.unscaledDeltaTime;
    script_.entries.push_back(entry);
  }
  const glm::ivec2 size = Screen::SizeOf(engine_);
  if (size != screen_) {
    screen_ = size;
    entry.kind = InputScriptEntry::Kind::Screen;
    entry.screen = size;
    script_.entries.push_back(entry);
  }
}

void InputRecorder::Record(const PointerEvent& event) {
  InputScriptEntry entry;
  entry.kind = InputScriptEntry::Kind::Pointer;
  entry.frame = engine_.GetTime().frameCount;
  entry.event = event;
  script_.entries.push_back(entry);
}

bool InputRecorder::Save(FileLayer& files, const std::filesystem::path& file, std::string* error) const {
  return files.WriteFileAtomic(file, "# recorded input: frame, event, screen position\n" + Text(), error);
}

}  // namespace lk
