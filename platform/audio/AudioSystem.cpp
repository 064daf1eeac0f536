#include "platform/audio/AudioSystem.h"

#include "platform/Engine.h"

namespace lk {

AudioSystem::AudioSystem(Engine& engine, AudioBackend& backend) : engine_(engine), backend_(backend) {
  engine_.SetService<AudioSystem>(this);
  // At the end of the frame, after every script and animation event of the frame has played its sounds.
  endOfFrameHook_ = engine_.AddPhaseHook(Phase::EndOfFrame,
                                         [this] { backend_.Update(engine_.GetTime().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
  if (engine_.GetService<AudioSystem>() == this) engine_.SetService<AudioSystem>(nullptr);
}

}  // namespace lk
