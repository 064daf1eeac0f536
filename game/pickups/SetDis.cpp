#include "game/pickups/SetDis.h"

#include "game/audio/MusicManager.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"

namespace lanekeep {

void SetDis::Describe(lk::TypeBuilder<SetDis>& type) {
  type.Field("ExMusic", &SetDis::ExMusic);
  type.Method("SetDisObj", &SetDis::SetDisObj);
}

void SetDis::OnEnable() {
  // One pending hide per showing: an effect shown again before it hid keeps its full second.
  CancelInvoke("SetDisObj");
  Invoke("SetDisObj", kShowSeconds);
  lk::AudioSource* sound = ExMusic.Get();
  const MusicManager* music = MusicManager::Instance;
  if (sound && music && music->isSoundSetting) sound->Play();
}

void SetDis::SetDisObj() {
  GetObject().Hide();
}

}  // namespace lanekeep
