/*
 * Turns changes of the bar's fill into a shake, a colour flash and a pulsing warning. Start
 * records the resting position, scale and colour that the effects later return to. Each Update
 * compares the fill with the last frame's, restarts the shake and flash timers on a drop, then
 * steps the three effects.
 */
#include "game/level/HouseFeedback.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/UiImage.h"

namespace lanekeep {

void HouseFeedback::Describe(lk::TypeBuilder<HouseFeedback>& type) {
  type.Field("house", &HouseFeedback::house)
      .Field("bar", &HouseFeedback::bar)
      .Field("warning", &HouseFeedback::warning)
      .Field("shakeSeconds", &HouseFeedback::shakeSeconds)
      .Field("shakeAmplitude", &HouseFeedback::shakeAmplitude)
      .Field("shakeRate", &HouseFeedback::shakeRate)
      .Field("flashSeconds", &HouseFeedback::flashSeconds)
      .Field("flashColor", &HouseFeedback::flashColor)
      .Field("lowFill", &HouseFeedback::lowFill)
      .Field("pulseRate", &HouseFeedback::pulseRate)
      .Field("pulseGrowth", &HouseFeedback::pulseGrowth);
}

void HouseFeedback::Start() {
  if (house) rest_ = house->GetTransform().LocalPosition();
  if (warning) warningScale_ = warning->GetTransform().LocalScale();
  if (bar) {
    barColor_ = bar->GetColor();
    lastFill_ = bar->fillAmount;
  }
}

void HouseFeedback::Update() {
  if (!bar) return;
  const float dt = GetEngine().GetTime().deltaTime;
  const float fill = bar->fillAmount;
  // A drop of the fill is a blow: the house shakes and the bar flashes from the start again.
  if (lastFill_ >= 0.0f && fill < lastFill_) {
    shakeLeft_ = shakeSeconds;
    flashLeft_ = flashSeconds;
    // With flashSeconds at 0 the colour must stay untouched, because StepFlash returns at once on
    // a spent timer and would not restore it.
    if (flashSeconds > 0.0f) bar->SetColor(flashColor);
  }
  // Stored on rises too, so after a refill the next blow is measured from the refilled level.
  lastFill_ = fill;
  clock_ += dt;
  StepShake(dt);
  StepFlash(dt);
  StepWarning(fill);
}

// A disabled feedback leaves the house at rest and the bar in its own colour.
void HouseFeedback::OnDisable() {
  // Only a running shake is undone; before Start the timer is 0, so the unset rest_ is not written
  // to the house.
  if (house && shakeLeft_ > 0.0f) house->GetTransform().SetLocalPosition(rest_);
  if (bar && flashLeft_ > 0.0f) bar->SetColor(barColor_);
  shakeLeft_ = flashLeft_ = 0.0f;
}

void HouseFeedback::StepShake(float dt) {
  if (!house || shakeLeft_ <= 0.0f) return;
  shakeLeft_ -= dt;
  // The shakeSeconds test keeps the division below from zero if the field is changed during a
  // shake.
  if (shakeLeft_ <= 0.0f || shakeSeconds <= 0.0f) {
    shakeLeft_ = 0.0f;
    house->GetTransform().SetLocalPosition(rest_);
    return;
  }
  // The swing dies away over the shake.
  const float strength = shakeAmplitude * (shakeLeft_ / shakeSeconds);
  // At half time, 0.125 of 0.25 s, strength is 0.05 * 0.5 = 0.025 units to either side.
  const float swing = std::sin(2.0f * std::numbers::pi_v<float> * shakeRate * clock_);
  house->GetTransform().SetLocalPosition(rest_ + glm::vec3(strength * swing, 0.0f, 0.0f));
}

// Uses bar unchecked, relying on Update having returned early without one.
void HouseFeedback::StepFlash(float dt) {
  if (flashLeft_ <= 0.0f) return;
  flashLeft_ -= dt;
  if (flashLeft_ <= 0.0f) {
    flashLeft_ = 0.0f;
    bar->SetColor(barColor_);
  }
}

void HouseFeedback::StepWarning(float fill) {
  if (!warning) return;
  const bool low = fill < lowFill;
  if (low != warning->ActiveSelf()) warning->SetActive(low);
  if (!low) return;
  // Maps the sine from -1..1 to 0..1, so the warning swings between its own size and 1.12 times
  // it, never smaller.
  const float pulse = 0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * pulseRate * clock_);
  warning->GetTransform().SetLocalScale(warningScale_ * (1.0f + pulseGrowth * pulse));
}

}  // namespace lanekeep
