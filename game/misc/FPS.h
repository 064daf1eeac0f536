// The frame-rate label: every updateInterval seconds it writes the smoothed frame rate into its label. It
// shows only when the run switches it on (lanekeep --show-fps); otherwise it hides its label at once.
// ReLoadPlay, bound to a button, restarts the current scene.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class UiText;
}

namespace lanekeep {

class FPS : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<FPS>& type);

  // Set by the app for the whole run before any scene loads: the labels show.
  static bool showLabel;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Loads the active scene again and sets the time scale back to 1.
  void ReLoadPlay();

  // Where the rate is written.
  lk::Ref<lk::UiText> SHOW;
  // Seconds between label refreshes.
  float updateInterval = 0.5f;

 private:
  // Smoothed frame time (s); it starts at 0, so the first figure is ten times the true rate.
  float deltaTime = 0.0f;
  // Seconds until the next refresh.
  float timeleft = 0.0f;
};

}  // namespace lanekeep
