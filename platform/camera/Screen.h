// The window's size in pixels, set by the backend; camera and canvas conversions read it. Screen
// coordinates are pixels with the origin at the top-left corner and y growing downward.
#pragma once

#include <glm/vec2.hpp>

namespace lk {

class Engine;

class Screen {
 public:
  // What a run with no window sees.
  static constexpr glm::ivec2 kDefaultSize{1280, 720};

  // Registers itself as the engine's Screen service for its lifetime.
  explicit Screen(Engine& engine, glm::ivec2 size = kDefaultSize);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  glm::ivec2 Size() const { return size_; }
  // Sizes below one pixel are taken as one pixel, so that conversions never divide by zero.
  void SetSize(glm::ivec2 size);

  // The size of the engine's Screen service, or the default size when there is none.
  static glm::ivec2 SizeOf(const Engine& engine);

 private:
  Engine& engine_;
  glm::ivec2 size_;
};

}  // namespace lk
