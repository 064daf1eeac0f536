/*
 * Counts frame time down, then blends that one frame's time into a running average and writes its
 * inverse to the label; a separate method reloads the active scene.
 */
#include "game/misc/FPS.h"

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

bool FPS::showLabel = false;

void FPS::Describe(lk::TypeBuilder<FPS>& type) {
  type.Field("SHOW", &FPS::SHOW).Field("updateInterval", &FPS::updateInterval);
  type.Method("ReLoadPlay", &FPS::ReLoadPlay);
}

void FPS::Awake() {
  if (showLabel) return;
  if (lk::UiText* label = SHOW.Get()) label->GetObject().Hide();
}

void FPS::Start() {
  timeleft = updateInterval;
}

void FPS::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  timeleft -= dt;
  if (timeleft > 0.0f) return;
  // Each refresh closes a tenth of the gap: with steady frames of 0.02 s the average goes 0.002,
  // 0.0038, so the label reads 500, then 263.
  deltaTime += (dt - deltaTime) * 0.1f;
  const auto rate = static_cast<float>(lk::RoundHalfEven(1.0 / static_cast<double>(deltaTime)));
  if (lk::UiText* label = SHOW.Get()) label->SetText("FPS : " + lk::FormatFloat32(rate));
  timeleft = updateInterval;
}

void FPS::ReLoadPlay() {
  lk::SceneManager* scenes = GetEngine().GetSceneManager();
  if (!scenes) return;
  scenes->LoadScene(scenes->ActiveSceneName());
  GetEngine().GetTime().timeScale = 1.0f;
}

}  // namespace lanekeep
