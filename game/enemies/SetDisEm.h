// On each enemy death effect and on the witch's vanish effect: each time it is shown it plays its sound and
// puts itself away after 2 s (4 s for the witch's effects, tagged "phuthuy"), which returns it to its pool.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class AudioSource;
}

namespace lanekeep {

class SetDisEm : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<SetDisEm>& type);

  // How long an effect stays shown (s).
  static constexpr float kShownFor = 2.0f;
  static constexpr float kWitchShownFor = 4.0f;

  void OnEnable() override;
  void Update() override;

  // Deactivates the effect.
  void SetDisObj();

  lk::Ref<lk::AudioSource> ExMusic;  // the effect's sound, may be empty

 private:
  // Plays the sound of this showing once its source is live.
  void PlaySound();

  bool soundPending_ = false;  // this showing's sound has not been played yet
};

}  // namespace lanekeep
