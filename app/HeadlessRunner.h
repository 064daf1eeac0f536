// Runs the game with no window: sets up the engine and its services from the options, loads one scene,
// runs a fixed number of frames at a fixed frame time, then writes the dump and saves the stored settings.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace lk {
class InputRecorder;
class InputReplay;
class NativeOsInfo;
class RecordingVibration;
class SimulatedAdNetwork;
}  // namespace lk

namespace lanekeep {

class HeadlessRunner {
 public:
  explicit HeadlessRunner(Options options);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // The exit code of the process: 0 for a run that ended in order (every frame run, or stopped early by
  // SIGINT or SIGTERM); 1 when the dump or the stored settings could not be written; 2 when the scene is
  // unknown or fails to load. Every message goes to standard error as one "lanekeep: " line.
  int Run();

 private:
  void RouteLog();
  int RunScene();
  // The name of the scene to run, checked against the catalog; false (with one error line) when it is not
  // a scene that can load.
  bool ChooseScene(std::string& name);
  bool AddSceneFile(std::string& name);
  // Runs the frames, polling for a stop request before each one.
  void RunFrames();
  // Sets up every system and service a scene may use; false when the input file is bad.
  bool StartSystems();
  bool WriteDump();
  bool WriteRecording();
  void PrintSettings() const;
  // Unloads every scene while the services that scripts may use in their destroy hooks still exist.
  void UnloadScenes();

  Options options_;
  lk::Log log_;
  lk::NativeFileLayer files_;
  lk::Settings settings_;
  lk::Engine engine_;
  // Made when a scene runs; they go before the engine.
  std::unique_ptr<lk::EngineSystems> systems_;
  std::unique_ptr<lk::RecordingVibration> vibration_;
  std::unique_ptr<lk::NativeOsInfo> os_;
  std::unique_ptr<lk::SimulatedAdNetwork> ads_;
  std::shared_ptr<lk::InputReplay> replay_;
  std::unique_ptr<lk::InputRecorder> recorder_;
  lk::SceneManager* sceneManager_ = nullptr;
  int errorLines_ = 0;
};

}  // namespace lanekeep
