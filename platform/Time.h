// The engine's clocks. All game timing runs on these, never on the wall clock.
#pragma once

#include <cstdint>

namespace lk {

struct Time {
  // Seconds of scaled game time since the program started; it does not restart with a scene.
  double time = 0.0;
  // Seconds of real time since the program started, capped per frame like the frame time.
  double unscaledTime = 0.0;
  // This frame's scaled frame time (s).
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  // 0 pauses everything that runs on game time.
  float timeScale = 1.0f;
  // The longest real frame time counted, so that a stall does not throw everything forward (s).
  float maxDeltaTime = 0.1f;
  std::uint64_t frameCount = 0;
};

}  // namespace lk
