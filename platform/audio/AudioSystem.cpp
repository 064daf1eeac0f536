#include "platform/audio/AudioSystem.h"

#include "platform/Engine.h"

namespace lk {

AudioSystem::AudioSystem(Engine& engine, AudioBackend& backend)
    : engine_(engine), backend_(backend), self_(std::make_shared<AudioSystem*>(this)) {
  engine_.SetService<AudioSystem>(this);
  // At the end of the frame, after every script and animation event of the frame has played its sounds.
  std::weak_ptr<AudioSystem*> weak = self_;
  engine_.AddHook(Phase::EndOfFrame, [weak] {
    if (auto self = weak.lock()) (*self)->backend_.Update((*self)->engine_.GetTime().unscaledDeltaTime);
  });
}

AudioSystem::~AudioSystem() {
  if (engine_.GetService<AudioSystem>() == this) engine_.SetService<AudioSystem>(nullptr);
}

}  // namespace lk
