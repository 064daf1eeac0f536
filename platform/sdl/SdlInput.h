// Turns SDL's mouse and finger events into the engine's pointer events. Coordinates arrive already mapped
// into the letterboxed play field by the renderer's logical size. The mouse events SDL makes up from
// touches are dropped, so that a tap counts once; fingers get small touch ids (0 and up) for as long as
// they are down.
#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;

namespace lk {

class Input;

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}

  // Pushes the pointer event an SDL event stands for, if any; `playField` is the logical size in pixels.
  // True when the event was a pointer event (taken or dropped).
  bool Handle(const SDL_Event& event, glm::ivec2 playField);

 private:
  bool HandleFinger(const SDL_Event& event, glm::ivec2 playField);
  // The touch id of a finger that goes down: the lowest one not in use.
  int Assign(std::int64_t finger);

  Input& input_;
  std::map<std::int64_t, int> fingers_;
};

}  // namespace lk
