// Every system of the engine beyond the core, set up together for one engine: the screen, physics, input,
// UI, animation, audio, the scene manager and the app's life cycle. Headless runs and tests use the silent
// audio recorder; the window backend passes its own audio.
#pragma once

#include <filesystem>
#include <memory>

namespace lk {

class AnimationSystem;
class AppLifecycle;
class AudioBackend;
class AudioSystem;
class Engine;
class FileLayer;
class Input;
class PhysicsWorld;
class RecordingAudio;
class SceneManager;
class Screen;
class UiSystem;

class EngineSystems {
 public:
  // `assetsDir` holds scenes/, prefabs/ and anim/; `soundsDir` the generated sounds (for clip lengths).
  // With no audio backend given, sounds go to a silent recorder.
  EngineSystems(Engine& engine, FileLayer& files, const std::filesystem::path& assetsDir,
                const std::filesystem::path& soundsDir = {}, AudioBackend* audio = nullptr);
  // Unloads every scene first, so that components leave their systems while those still exist.
  ~EngineSystems();

  Screen& GetScreen() { return *screen_; }
  PhysicsWorld& Physics() { return *physics_; }
  Input& GetInput() { return *input_; }
  UiSystem& Ui() { return *ui_; }
  AnimationSystem& Animation() { return *animation_; }
  AudioSystem& Audio() { return *audio_; }
  SceneManager& Scenes() { return *scenes_; }
  // Where the window backend reports focus loss, going to the background and Back.
  AppLifecycle& Lifecycle() { return *lifecycle_; }
  // The silent recorder, when no backend was given; null otherwise.
  RecordingAudio* Recorder() { return recorder_.get(); }

 private:
  Engine& engine_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<RecordingAudio> recorder_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<AppLifecycle> lifecycle_;
};

}  // namespace lk
