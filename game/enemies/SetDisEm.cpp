#include "game/enemies/SetDisEm.h"

#include "game/audio/MusicManager.h"
#include "game/level/Tags.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"

namespace lanekeep {

void SetDisEm::Describe(lk::TypeBuilder<SetDisEm>& type) {
  type.Field("ExMusic", &SetDisEm::ExMusic);
  type.Method("SetDisObj", &SetDisEm::SetDisObj);
}

// A put-away still pending from an earlier showing is dropped, so that every showing lasts its full time.
// The sound usually sits on the effect itself and may come alive after this script: it is then played at
// the next update.
void SetDisEm::OnEnable() {
  CancelInvoke("SetDisObj");
  Invoke("SetDisObj", GetObject().Tag() == tags::kWitch ? kWitchShownFor : kShownFor);
  soundPending_ = true;
  PlaySound();
}

void SetDisEm::Update() {
  PlaySound();
}

void SetDisEm::SetDisObj() {
  GetObject().Hide();
}

void SetDisEm::PlaySound() {
  if (!soundPending_) return;
  lk::AudioSource* sound = ExMusic.Get();
  if (sound && !sound->IsLive()) return;
  soundPending_ = false;
  if (sound && MusicManager::Instance && MusicManager::Instance->isSoundSetting) sound->Play();
}

}  // namespace lanekeep
