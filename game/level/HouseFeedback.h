// What the player sees when the house is struck: the house shakes a little and its bar flashes, and while
// the house is low a warning pulses beside the bar. It only watches the house bar's fill, so it follows
// whatever lowers it (blows, exploding shells) and asks nothing of the code that does. Everything runs on
// game time: a paused level holds still.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
class UiImage;
}  // namespace lk

namespace lanekeep {

class HouseFeedback : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<HouseFeedback>& type);

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The object that shakes (the house's picture); its local position is its rest position.
  lk::Ref<lk::Object> house;
  // The house bar's fill image: its fill is watched, and its colour flashes.
  lk::Ref<lk::UiImage> bar;
  // Shown while the fill is below lowFill; it pulses in size.
  lk::Ref<lk::Object> warning;
  // How long a shake lasts (s) and how far it moves the house at its start (world units).
  float shakeSeconds = 0.25f;
  float shakeAmplitude = 0.05f;
  // Side-to-side swings per second of a shake.
  float shakeRate = 22.0f;
  // How long the bar shows flashColor after a blow (s).
  float flashSeconds = 0.18f;
  lk::Color flashColor{1.0f, 0.55f, 0.45f, 1.0f};
  // Below this fill (0..1) the warning shows.
  float lowFill = 0.25f;
  // Warning pulses per second, and how much it grows at the top of a pulse (share of its size).
  float pulseRate = 1.5f;
  float pulseGrowth = 0.12f;

  // True while a shake runs (for tests and the dump).
  bool IsShaking() const { return shakeLeft_ > 0.0f; }

 private:
  void StepShake(float dt);
  void StepFlash(float dt);
  void StepWarning(float fill);

  glm::vec3 rest_{0.0f};
  glm::vec3 warningScale_{1.0f};
  lk::Color barColor_{1.0f};
  float lastFill_ = -1.0f;
  float shakeLeft_ = 0.0f;
  float flashLeft_ = 0.0f;
  float clock_ = 0.0f;
};

}  // namespace lanekeep
