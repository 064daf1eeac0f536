// Scripted input: timed pointer and touch events, window sizes and frame times in a plain text file, so
// that a headless run can replay a session exactly. The format (docs/input.md), one entry per line:
//
//   # a comment, to the end of the line
//   screen W H                           the window size from the start
//   WHEN down|move|up X Y [touch ID] [world]
//   WHEN screen W H                      the window was resized
//   FRAME dt SECONDS                     the real frame time from this frame on
//
// WHEN is a frame number (1 = the first frame of the run) or t=SECONDS of unscaled time (the event goes
// into the first frame whose unscaled time has reached it). X Y are screen pixels (origin top-left, y
// down), or world units with `world`. Without `touch`, the event is the mouse's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/PointerEvent.h"

namespace lk {

struct InputScriptEntry {
  enum class Kind { Pointer, Screen, FrameTime };

  Kind kind = Kind::Pointer;
  // The entry's line in its file (0 for entries made in code).
  int line = 0;
  // The frame it belongs to (1 = the first frame); 0 when it is timed by `time` instead.
  std::uint64_t frame = 0;
  // Seconds of unscaled time, for entries with frame 0.
  double time = 0.0;
  // Kind::Pointer: the event; its position is in world units when `world` is set.
  PointerEvent event;
  bool world = false;
  // Kind::Screen: the new window size (pixels).
  glm::ivec2 screen{0};
  // Kind::FrameTime: the real frame time (s).
  float frameTime = 0.0f;
};

class InputScript {
 public:
  // Reads a script. Each bad line adds "LABEL:LINE: message" to `errors` and is left out.
  static InputScript Parse(std::string_view text, const std::string& label, std::vector<std::string>& errors);

  // The script in the same format; parsing it gives the same entries back.
  std::string Text() const;

  // The window size before the first frame, when the script sets one.
  std::optional<glm::ivec2> initialScreen;
  // In file order.
  std::vector<InputScriptEntry> entries;
};

}  // namespace lk
