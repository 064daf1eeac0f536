// Loading a scene of the catalog behind the loading overlay, the one way the menu (UIStartGame) and a
// level's interface (UIManaer) leave their scene: the light-spot effects hide, the overlay shows with its
// bar at 0, a second of game time passes (so a load asked for at time scale 0 begins once the time scale is
// raised again), then the scene loads asynchronously while the bar follows its progress. A loaded scene
// replaces the caller's, routine and all; only a load that could not be done comes back here: it logs the
// caller's line and hides the overlay again, and the caller's scene goes on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace lk {
class Component;
class Object;
class UiImage;
struct AsyncOperation;
}  // namespace lk

namespace lanekeep {

// A load reports this progress once the scene is built and only its activation is left.
inline constexpr float kSceneBuiltProgress = 0.9f;
// Game time between showing the loading overlay and starting the load (s).
inline constexpr float kLoaderDelay = 1.0f;

// The caller's fields the load shows itself through; they belong to the component running the routine.
struct LoadingOverlay {
  std::vector<lk::Ref<lk::Object>>& spots;  // light-spot effects, hidden when a load begins
  lk::Ref<lk::Object>& panel;               // the loading overlay
  lk::Ref<lk::UiImage>& bar;                // its progress image
  float& progress;                          // the last progress shown (0 .. 1)
  std::shared_ptr<lk::AsyncOperation>& operation;
  bool& loading;  // set by the caller when it starts the routine; cleared at its end
};

// The routine `owner` runs (StartRoutine) to load `name`; `failedLine` is its warning when the load cannot
// be done.
lk::Routine LoadBehindOverlay(lk::Component& owner, LoadingOverlay overlay, std::string name,
                              std::string failedLine);

}  // namespace lanekeep
