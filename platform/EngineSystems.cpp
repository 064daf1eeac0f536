/*
 * Builds the engine's systems around one engine and takes its scenes down again at the end.
 * Component types are registered before any system is made, and a system that needs another, as UI
 * needs input, is made after it. The destructor empties the engine while all the systems still
 * exist.
 */
#include "platform/EngineSystems.h"

#include "platform/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/SceneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLengths.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AppLifecycle.h"
#include "platform/ui/UiSystem.h"

namespace lk {

EngineSystems::EngineSystems(Engine& engine, FileLayer& files, const std::filesystem::path& assetsDir,
                             const std::filesystem::path& soundsDir, AudioBackend* audio)
    : engine_(engine) {
  // "Sprite" stands for the whole set: if it is registered, none of the types are registered
  // again.
  if (!engine.Types().Find("Sprite")) RegisterEngineTypes(engine.Types());
  // Hooks run in the order the systems are made: physics, then input, then UI within the input phase.
  screen_ = std::make_unique<Screen>(engine);
  physics_ = std::make_unique<PhysicsWorld>(engine);
  input_ = std::make_unique<Input>(engine);
  ui_ = std::make_unique<UiSystem>(engine, *input_);
  animation_ = std::make_unique<AnimationSystem>(engine, files, assetsDir);
  // The recorder must exist before AudioSystem, which is given a reference to it.
  if (!audio) {
    ClipLengths lengths;
    if (!soundsDir.empty()) lengths = ClipLengths::ReadWavFolder(files, soundsDir, engine.GetLog());
    recorder_ = std::make_unique<RecordingAudio>(engine.GetTime(), engine.GetLog(), std::move(lengths));
    audio = recorder_.get();
  }
  audio_ = std::make_unique<AudioSystem>(engine, *audio);
  scenes_ = std::make_unique<SceneManager>(engine, files, assetsDir);
  lifecycle_ = std::make_unique<AppLifecycle>(engine);
}

EngineSystems::~EngineSystems() {
  // UnloadScene erases the scene it is given, so the list shrinks until the loop ends.
  while (!engine_.Scenes().empty())
    engine_.UnloadScene(*engine_.Scenes().back());
  engine_.FlushRemovals();
}

}  // namespace lk
