/*
 * Holds the window size, kept at one pixel or more each way, and publishes it as an engine service
 * that SizeOf reads.
 */
#include "platform/camera/Screen.h"

#include <algorithm>

#include "platform/Engine.h"

namespace lk {

Screen::Screen(Engine& engine, glm::ivec2 size) : engine_(engine) {
  SetSize(size);
  engine_.SetService<Screen>(this);
}

Screen::~Screen() {
  // Cleared only if still ours, so a Screen registered later stays in place.
  if (engine_.GetService<Screen>() == this) engine_.SetService<Screen>(nullptr);
}

void Screen::SetSize(glm::ivec2 size) {
  size_ = {std::max(size.x, 1), std::max(size.y, 1)};
}

glm::ivec2 Screen::SizeOf(const Engine& engine) {
  const Screen* screen = engine.GetService<Screen>();
  return screen ? screen->Size() : kDefaultSize;
}

}  // namespace lk
