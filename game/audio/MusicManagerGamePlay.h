// A second, smaller player of click sounds with sources of its own, for the buttons of a level bound to it.
// It follows the sound switch of the audio manager.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class AudioSource;
}

namespace lanekeep {

class MusicManagerGamePlay : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<MusicManagerGamePlay>& type);

  // Plays the next of its click sources while the sound switch is on.
  void Button();

  lk::Ref<lk::AudioSource> button0, button1, button2;
  int indexButton = 0;
};

}  // namespace lanekeep
