// Records a session's input as a scripted-input file: every pointer and touch event with the frame it
// applied in, every change of the window size and of the real frame time, so that replaying the file
// headless runs the same frames with the same input.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/PhaseHook.h"
#include "platform/input/InputScript.h"

namespace lk {

class Engine;
class FileLayer;
class Input;

class InputRecorder {
 public:
  // Records from the next input phase on; the window size now is the script's starting size. Make it
  // after the Input: it reads each frame's window size and frame time after the Input's phase.
  InputRecorder(Engine& engine, Input& input);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  const InputScript& Script() const { return script_; }
  std::string Text() const { return script_.Text(); }
  // Writes the recording so far atomically; false with the reason in `error`.
  bool Save(FileLayer& files, const std::filesystem::path& file, std::string* error) const;

 private:
  // After the frame's events: a window size and frame time that changed.
  void EndOfInputPhase();
  void Record(const PointerEvent& event);

  Engine& engine_;
  Input& input_;
  InputScript script_;
  int handlerId_ = 0;
  glm::ivec2 screen_{0};
  std::optional<float> frameTime_;
  // Declared last, so that the hook ends before anything it uses goes.
  PhaseHook inputHook_;
};

}  // namespace lk
