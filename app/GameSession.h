// What every run of the game shares, with or without a window: the log on standard error, the stored
// settings, the engine and its systems and services, the scene chosen and loaded from the options, the
// scripted input and its recording, the dump, and an orderly end. A runner drives the frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace lk {
class AudioBackend;
class InputRecorder;
class LinkOpener;
class InputReplay;
class NativeOsInfo;
class RecordingVibration;
class SimulatedAdNetwork;
}  // namespace lk

namespace lanekeep {

class AutoPlayer;
class CareerPlayer;
class MenuAutoPlayer;
class GameSession;

// How a runner takes part in a session.
class SessionDriver {
 public:
  virtual ~SessionDriver() = default;
  // What sound plays through; null for the silent recorder.
  virtual lk::AudioBackend* Audio() { return nullptr; }
  // After the systems start and the scene is chosen, before it loads.
  virtual void SystemsStarted(GameSession& /*session*/) {}
  // Runs the frames of the loaded scene.
  virtual void RunFrames(GameSession& session) = 0;
  // After the frames, before the scenes and systems go: whatever holds on to them lets go here.
  virtual void Stopping(GameSession& /*session*/) {}
};

class GameSession {
 public:
  explicit GameSession(Options options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The exit code of the process: 0 for a run that ended in order (every frame run, or stopped early by
  // SIGINT or SIGTERM or by closing the window); 1 when the dump, the recording or the stored settings
  // could not be written; 2 when the scene is unknown or fails to load. Every message goes to standard
  // error as one "lanekeep: " line.
  // The exit code of a copy that finds its data folder owned by another running copy.
  static constexpr int kExitFolderInUse = 3;
  int Run(SessionDriver& driver);

  const Options& GetOptions() const { return options_; }
  lk::Log& GetLog() { return log_; }
  lk::FileLayer& Files() { return files_; }
  lk::Engine& GetEngine() { return engine_; }
  // Only while a scene runs.
  lk::EngineSystems& Systems() { return *systems_; }
  // The frame time of frame `frame` (counted from 1): the recorded one when input is replayed, else
  // `otherwise` (s).
  float FrameTime(std::int64_t frame, float otherwise) const;
  // Polls for SIGINT or SIGTERM before frame `frame` (counted from 0) of `of`; true (with a log line)
  // when the run should stop.
  bool StopRequested(std::int64_t frame, std::int64_t of);
  // A --career run has nothing more to play: the runner stops before the frame limit.
  bool CareerDone() const;

 private:
  void RouteLog();
  int RunScene(SessionDriver& driver);
  // The name of the scene to run, checked against the catalog; false (with one error line) when it is not
  // a scene that can load.
  bool ChooseScene(std::string& name);
  bool AddSceneFile(std::string& name);
  // Sets up every system and service a scene may use; false when the input file is bad.
  bool StartSystems(lk::AudioBackend* audio);
  bool WriteDump();
  bool WriteRecording();
  void PrintSettings() const;
  // Unloads every scene while the services that scripts may use in their destroy hooks still exist.
  void UnloadScenes();

  Options options_;
  lk::Log log_;
  lk::NativeFileLayer files_;
  // Held from before the settings are read to the end of the run.
  lk::DataFolderLock folderLock_;
  lk::Settings settings_;
  lk::Engine engine_;
  // Made when a scene runs; they go before the engine.
  std::unique_ptr<lk::EngineSystems> systems_;
  std::unique_ptr<lk::RecordingVibration> vibration_;
  std::unique_ptr<lk::NativeOsInfo> os_;
  std::unique_ptr<lk::SimulatedAdNetwork> ads_;
  std::shared_ptr<lk::InputReplay> replay_;
  std::unique_ptr<lk::InputRecorder> recorder_;
  // The built-in player of --autoplay, made once the scene has loaded.
  std::unique_ptr<AutoPlayer> autoPlayer_;
  std::unique_ptr<MenuAutoPlayer> menuPlayer_;
  std::unique_ptr<CareerPlayer> career_;
  std::unique_ptr<lk::LinkOpener> links_;
  lk::SceneManager* sceneManager_ = nullptr;
  SessionDriver* driver_ = nullptr;
  int errorLines_ = 0;
};

}  // namespace lanekeep
