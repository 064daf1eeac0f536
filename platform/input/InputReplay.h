// Plays a scripted-input file into the engine's Input: at the start of each frame's input phase it pushes
// the events due by that frame, applies window sizes, and tells the run loop the recorded frame times.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputScript.h"

namespace lk {

class Engine;
class FileLayer;
class Input;

class InputReplay {
 public:
  // `label` names the script in log lines. The starting window size, if any, is applied now.
  InputReplay(Engine& engine, Input& input, InputScript script, std::string label);
  ~InputReplay();
  InputReplay(const InputReplay&) = delete;
  InputReplay& operator=(const InputReplay&) = delete;

  // The real frame time to run `frame` (1 = the first frame) with: the recorded one, or `fallback` when
  // the script records none up to that frame.
  float FrameTime(std::uint64_t frame, float fallback) const;
  // Every entry has been delivered.
  bool Finished() const { return delivered_ == script_.entries.size(); }
  // The highest frame number the script names (0 when it names none).
  std::uint64_t LastFrame() const;

 private:
  void Feed();
  bool Due(const InputScriptEntry& entry) const;
  void Deliver(const InputScriptEntry& entry);

  Engine& engine_;
  Input& input_;
  InputScript script_;
  std::string label_;
  int feederId_ = 0;
  // Entries timed by frame and by seconds, each in file order; delivered in file order once due.
  std::vector<std::size_t> byFrame_;
  std::vector<std::size_t> byTime_;
  std::size_t nextByFrame_ = 0;
  std::size_t nextByTime_ = 0;
  std::size_t delivered_ = 0;
  // The recorded frame times by the frame they start at, in frame order.
  std::vector<std::pair<std::uint64_t, float>> frameTimes_;
};

// Reads `file` through the file layer and replays it into the engine's Input service from the next frame
// on. Null when there is no Input service, or the file is missing or has a bad line: each problem is
// logged as "FILE:LINE: message" and nothing is replayed.
std::shared_ptr<InputReplay> LoadInputScript(Engine& engine, FileLayer& files,
                                             const std::filesystem::path& file);

}  // namespace lk
