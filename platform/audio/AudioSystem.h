// The engine's audio service: the backend every audio source plays through, the ids of the sources and
// the backend's update at the end of every frame. The app makes one per engine, after the backend.
#pragma once

#include <memory>

#include "platform/PhaseHook.h"
#include "platform/audio/AudioBackend.h"

namespace lk {

class Engine;

class AudioSystem {
 public:
  // Registers itself as the engine's audio service and hooks the end of the frame. The backend must
  // outlive the system; the system must not outlive the engine.
  AudioSystem(Engine& engine, AudioBackend& backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& Backend() const { return backend_; }
  // A fresh id for a source; ids are never reused.
  AudioSourceId NewSourceId() { return ++lastId_; }

 private:
  Engine& engine_;
  AudioBackend& backend_;
  AudioSourceId lastId_ = 0;
  // Declared last, so that the hook ends before anything it uses goes.
  PhaseHook endOfFrameHook_;
};

}  // namespace lk
