// One raw pointer event as a backend or a scripted-input file gives it.
#pragma once

#include <glm/vec2.hpp>

namespace lk {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
  // The mouse's pointer id; touches have ids 0 and up.
  static constexpr int kMouse = -1;

  PointerAction action = PointerAction::Move;
  int id = kMouse;
  // Screen pixels: origin at the window's top-left corner, y growing downward.
  glm::vec2 position{0.0f};
};

const char* PointerActionName(PointerAction action);

}  // namespace lk
