#include "game/audio/MusicManagerGamePlay.h"

#include <array>

#include "game/audio/MusicManager.h"
#include "platform/audio/AudioSource.h"

namespace lanekeep {

void MusicManagerGamePlay::Describe(lk::TypeBuilder<MusicManagerGamePlay>& type) {
  type.Field("button0", &MusicManagerGamePlay::button0)
      .Field("button1", &MusicManagerGamePlay::button1)
      .Field("button2", &MusicManagerGamePlay::button2)
      .Field("indexButton", &MusicManagerGamePlay::indexButton);
  type.Method("Button", &MusicManagerGamePlay::Button);
}

void MusicManagerGamePlay::Button() {
  // The sound switch lives on the audio manager; without one there is no switch saying sound is on.
  if (!MusicManager::Instance || !MusicManager::Instance->isSoundSetting) return;
  const std::array<const lk::Ref<lk::AudioSource>*, 3> sources = {&button0, &button1, &button2};
  if (indexButton < 0 || indexButton >= static_cast<int>(sources.size())) indexButton = 0;
  if (const lk::Ref<lk::AudioSource>& source = *sources[indexButton]) source->Play();
  indexButton = (indexButton + 1) % static_cast<int>(sources.size());
}

}  // namespace lanekeep
