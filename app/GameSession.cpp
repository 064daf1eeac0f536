#include "app/GameSession.h"

#include "app/CareerRun.h"
#include "game/misc/CareerPlayer.h"

#include <cstdio>
#include <exception>

#include "game/GameTypes.h"
#include "game/menus/UIStartGame.h"
#include "game/misc/AutoPlayer.h"
#include "game/misc/FPS.h"
#include "game/misc/MenuAutoPlayer.h"
#include "platform/ExitSignals.h"
#include "platform/SceneDump.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/services/DesktopLinkOpener.h"
#include "platform/services/NativeOsInfo.h"
#include "platform/services/RecordingLinkOpener.h"
#include "platform/services/RecordingVibration.h"

namespace lanekeep {

namespace {

const char* LevelPrefix(lk::LogLevel level) {
  switch (level) {
    case lk::LogLevel::Info:
      return "";
    case lk::LogLevel::Warning:
      return "warning: ";
    case lk::LogLevel::Error:
      return "error: ";
  }
  return "";
}

void PrintLine(std::FILE* stream, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names)
    out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

GameSession::GameSession(Options options)
    : options_(std::move(options)), settings_(files_, options_.dataDir, log_), engine_(log_) {
  RouteLog();
}

GameSession::~GameSession() {
  UnloadScenes();
}

void GameSession::RouteLog() {
  log_.SetSink([this](lk::LogLevel level, std::string_view line) {
    if (level == lk::LogLevel::Error) ++errorLines_;
    std::string text = "lanekeep: ";
    text += LevelPrefix(level);
    text += line;
    PrintLine(stderr, text);
  });
}

int GameSession::Run(SessionDriver& driver) {
  try {
    // A second copy on the same folder would overwrite the first one's progress with its own view; it
    // stops before reading anything.
    switch (folderLock_.Acquire(options_.dataDir)) {
      case lk::DataFolderLock::Result::Owned:
        settings_.FinishInterruptedSave();
        break;
      case lk::DataFolderLock::Result::HeldByAnother:
        log_.Error(folderLock_.Message() + "; this copy stops and writes nothing there");
        return kExitFolderInUse;
      case lk::DataFolderLock::Result::Unavailable:
        log_.Warning(folderLock_.Message() + "; running without the lock on the data folder");
        break;
    }
    settings_.Load();
    // A frame's save costs the frame its bytes only; the disk's syncs finish beside the game.
    settings_.WriteInTheBackground();
    engine_.SetSettings(&settings_);
    const int code = options_.RunsScene() ? RunScene(driver) : 0;
    // A scene that failed to load leaves its systems standing; they go while the driver is here.
    UnloadScenes();
    // An orderly end, also after a stop request: whatever is pending reaches the disk.
    const bool saved = settings_.SaveIfPending();
    if (code != 2 && options_.printSettings) PrintSettings();
    return code != 0 ? code : (saved ? 0 : 1);
  } catch (const std::exception& e) {
    log_.Error(std::string("internal error: ") + e.what());
  }
  UnloadScenes();
  settings_.SaveIfPending();
  return 1;
}

int GameSession::RunScene(SessionDriver& driver) {
  engine_.Rng().Seed(options_.seed);
  RegisterGameTypes(engine_.Types());
  FPS::showLabel = options_.showFps;
  if (options_.trace) {
    engine_.SetTraceSink([](std::string_view line) { PrintLine(stdout, line); });
  }
  driver_ = &driver;
  if (!StartSystems(driver.Audio())) return 2;
  std::string scene;
  if (!ChooseScene(scene)) return 2;
  std::optional<CareerSetup> career;
  if (options_.career && !(career = PrepareCareer(options_, *systems_, files_, log_))) return 2;
  driver.SystemsStarted(*this);
  const int errorsBefore = errorLines_;
  if (!sceneManager_->LoadSceneNow(scene)) {
    // The manager has said what is wrong with the data; a word is added only when it said nothing.
    if (errorLines_ == errorsBefore) log_.Error("scene \"" + scene + "\" failed to load");
    return 2;
  }
  // The player joins after the load, so its first look at the game sees the scene's objects; it plays
  // through the Input like a backend, and the recorder, made before it, records what it pushes.
  // On the menu the player goes through the map from level to level; on a level it plays that level.
  if (career) {
    career_ = MakeCareer(std::move(*career), engine_, *systems_);
  } else if (options_.autoplay && scene == UIStartGame::kMenuScene) {
    menuPlayer_ = std::make_unique<MenuAutoPlayer>(engine_, systems_->GetInput(), systems_->Ui());
  } else if (options_.autoplay) {
    autoPlayer_ = std::make_unique<AutoPlayer>(engine_, systems_->GetInput(), systems_->Ui());
  }
  driver.RunFrames(*this);
  int code = (options_.dumpFile && !WriteDump()) ? 1 : 0;
  if (career_ && !FinishCareer(*career_, options_, files_, log_)) code = 1;
  if (options_.recordFile && !WriteRecording()) code = 1;
  UnloadScenes();
  return code;
}

bool GameSession::ChooseScene(std::string& name) {
  if (options_.sceneFile) return AddSceneFile(name);
  name = options_.scene;
  if (sceneManager_->IsKnownScene(name)) return true;
  const auto known = sceneManager_->KnownScenes();
  log_.Error("unknown scene \"" + name + "\"; " +
             (known.empty() ? "no scenes were found in " + (options_.assetsDir / "scenes").string()
                            : "the known scenes are " + Join(known)));
  return false;
}

bool GameSession::AddSceneFile(std::string& name) {
  const std::filesystem::path& file = *options_.sceneFile;
  const int errorsBefore = errorLines_;
  if (!sceneManager_->AddSceneFile(file)) {
    if (errorLines_ == errorsBefore) log_.Error("cannot run " + file.string() + " as a scene");
    return false;
  }
  // The catalog knows the file by its base name: "level7.json" runs as "level7".
  name = file.stem().string();
  return true;
}

bool GameSession::StartSystems(lk::AudioBackend* audio) {
  // The manager reads the catalog of assets/scenes as it starts.
  systems_ =
      std::make_unique<lk::EngineSystems>(engine_, files_, options_.assetsDir, LANEKEEP_SOUNDS_DIR, audio);
  sceneManager_ = &systems_->Scenes();
  vibration_ = std::make_unique<lk::RecordingVibration>(engine_.GetTime());
  engine_.SetService<lk::Vibration>(vibration_.get());
  // The menu's share button opens the build's store link; runs with no window only record it.
  if (options_.headless || options_.screenshotFile) {
    links_ = std::make_unique<lk::RecordingLinkOpener>(LANEKEEP_STORE_LINK, log_);
  } else {
    links_ = std::make_unique<lk::DesktopLinkOpener>(LANEKEEP_STORE_LINK, log_);
  }
  engine_.SetService<lk::LinkOpener>(links_.get());
  os_ = std::make_unique<lk::NativeOsInfo>();
  engine_.SetService<lk::OsInfo>(os_.get());
  lk::SimulatedAdSettings ads;
  ads.fillRate = options_.adFillRate;
  ads.loadDelay = options_.adLoadDelay;
  ads.failureMessage = options_.adFailureMessage;
  ads.rewardCountdown = options_.adRewardCountdown;
  ads_ = std::make_unique<lk::SimulatedAdNetwork>(engine_, ads);
  if (options_.inputFile) {
    replay_ = lk::LoadInputScript(engine_, files_, *options_.inputFile);
    if (!replay_) return false;
  }
  if (options_.recordFile) recorder_ = std::make_unique<lk::InputRecorder>(engine_, systems_->GetInput());
  return true;
}

float GameSession::FrameTime(std::int64_t frame, float otherwise) const {
  // A replayed session runs each frame with the frame time it was recorded with.
  return replay_ ? replay_->FrameTime(static_cast<std::uint64_t>(frame), otherwise) : otherwise;
}

bool GameSession::StopRequested(std::int64_t frame, std::int64_t of) {
  if (!lk::ExitSignals::Requested()) return false;
  log_.Info("stopping on request after " + std::to_string(frame) + " of " + std::to_string(of) + " frames");
  return true;
}

bool GameSession::CareerDone() const {
  return career_ && career_->Done();
}

bool GameSession::WriteRecording() {
  std::string error;
  if (recorder_->Save(files_, *options_.recordFile, &error)) return true;
  log_.Error("cannot write the recorded input to " + options_.recordFile->string() + ": " + error);
  return false;
}

bool GameSession::WriteDump() {
  std::string error;
  if (lk::WriteSceneDump(engine_, files_, *options_.dumpFile, &error)) return true;
  log_.Error("cannot write the dump to " + options_.dumpFile->string() + ": " + error);
  return false;
}

void GameSession::PrintSettings() const {
  // The store keeps its keys sorted by byte order.
  for (const auto& [key, value] : settings_.Entries()) {
    PrintLine(stdout, key + " " + std::to_string(value));
  }
}

void GameSession::UnloadScenes() {
  while (!engine_.Scenes().empty())
    engine_.UnloadScene(*engine_.Scenes().back());
  engine_.FlushRemovals();
  // Whatever the runner holds on to (the window's drawing and input) lets go first.
  if (driver_) driver_->Stopping(*this);
  driver_ = nullptr;
  // Then the systems, newest first, while the engine they hook into still stands.
  autoPlayer_.reset();
  menuPlayer_.reset();
  career_.reset();
  recorder_.reset();
  replay_.reset();
  ads_.reset();
  engine_.SetService<lk::Vibration>(nullptr);
  engine_.SetService<lk::OsInfo>(nullptr);
  sceneManager_ = nullptr;
  systems_.reset();
}

}  // namespace lanekeep
