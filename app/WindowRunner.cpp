#include "app/WindowRunner.h"

#include <SDL.h>
#include <sys/stat.h>

#include <string>

#include "app/ArtFolders.h"
#include "app/FrameStats.h"
#include "app/HeadlessRunner.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/SceneDump.h"
#include "platform/web/WebPlatform.h"
#endif

namespace lanekeep {

namespace {
// How long a loading frame may spend loading sounds, µs.
constexpr double kLoadingBudgetMicros = 4000.0;
// How many of the longest frames --frame-stats lists.
constexpr std::size_t kSlowestShown = 8;

// The screenshot, like the dump, goes only to a regular file or a new one: a link, FIFO, device or folder at
// the path is the user's and is left as it is (a FIFO with no reader would hold the run forever). Empty when
// the path may be written.
std::string RefusedTarget(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  const char* kind = S_ISLNK(info.st_mode)    ? "a symbolic link"
                     : S_ISFIFO(info.st_mode) ? "a FIFO"
                     : S_ISCHR(info.st_mode)  ? "a character device"
                     : S_ISBLK(info.st_mode)  ? "a block device"
                     : S_ISDIR(info.st_mode)  ? "a folder"
                                              : "a special file";
  return file.string() + ": is " + kind + ", not a regular file; it is left alone and nothing is written";
}
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
// The session of the page, for the page's dump hook.
GameSession* gWebSession = nullptr;
}  // namespace

// The page's hook for the browser test: writes the --dump of the scene as it is now into the page's file
// system (a path the page chooses, in memory); 1 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int lanekeep_dump(const char* path) {
  if (!gWebSession || !path) return 0;
  std::string error;
  return lk::WriteSceneDump(gWebSession->GetEngine(), gWebSession->Files(), path, &error) ? 1 : 0;
}
#endif

WindowRunner::WindowRunner(Options options) : options_(std::move(options)) {}

WindowRunner::~WindowRunner() {
  // The session's systems go before the audio they play through and the window they draw in.
  app_.reset();
  session_.reset();
  audio_.reset();
  window_.reset();
}

int WindowRunner::Run() {
  lk::WindowSettings settings;
  settings.size = {options_.windowWidth, options_.windowHeight};
  settings.fullscreen = options_.fullscreen;
  settings.offscreen = options_.screenshotFile.has_value();
  std::string error;
  window_ = lk::SdlWindow::Open(settings, &error);
  windowOpened_ = NowMicroseconds();
  if (!window_) {
    if (options_.screenshotFile) {
      std::fprintf(stderr, "lanekeep: error: cannot draw offscreen for the screenshot: %s\n", error.c_str());
      return 1;
    }
    const std::string notice = "no window could be opened (" + error +
                               "); running without one, as with --headless, for " +
                               std::to_string(options_.frames) + " frames";
    return HeadlessRunner(std::move(options_), notice).Run();
  }
  session_ = std::make_unique<GameSession>(options_);
  // A screenshot is a repeatable run: its sounds go to the silent recorder, as in a headless run.
  if (!options_.screenshotFile) OpenAudio(*session_);
  const int code = session_->Run(*this);
  return code == 0 && screenshotFailed_ ? 1 : code;
}

void WindowRunner::OpenAudio(GameSession& session) {
  std::string error;
  audio_ = lk::SdlAudio::Open(session.Files(), LANEKEEP_SOUNDS_DIR, session.GetLog(), &error);
  if (!audio_) session.GetLog().Warning("no sound: the audio device cannot be opened (" + error + ")");
}

lk::AudioBackend* WindowRunner::Audio() {
  return audio_.get();
}

void WindowRunner::SystemsStarted(GameSession& session) {
  lk::EngineSystems& systems = session.Systems();
  // The manifest and the pictures of the assets in use (--assets), so a designer's own assets folder
  // draws its own art; what it lacks comes from the build (app/ArtFolders.h).
  const ArtFolders art = ArtFoldersFor(session.Files(), options_.assetsDir, LANEKEEP_SDL_ART_DIR,
                                       LANEKEEP_SDL_FONTS_DIR, LANEKEEP_ASSETS_DIR);
  if (!art.notice.empty()) session.GetLog().Warning(art.notice);
  app_ = std::make_unique<lk::SdlApp>(session.GetEngine(), *window_, systems.GetScreen(), systems.GetInput(),
                                      session.Files(), art.folders);
  // A screenshot stays frame for frame the run a headless one is: its one drawn frame decodes what it
  // shows. A played window decodes in loading steps instead, so that no frame of a scene decodes anything:
  // the first scene before its first frame (below), every later one before it replaces the one that
  // loads it. The player sees a loading bar at once, before the first scene is even read.
  if (!options_.screenshotFile) {
    app_->ReadyScenesBeforeShowing(true);
    app_->ShowLoading(0.0f);
    firstShown_ = NowMicroseconds();
  }
#ifdef __EMSCRIPTEN__
  lk::web::SetSettings(session.GetEngine().GetSettings());
#endif
}

float WindowRunner::NextFrameTime() {
  if (options_.screenshotFile) return static_cast<float>(options_.frameTime);
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float seconds = lastCounter_ == 0 ? static_cast<float>(options_.frameTime)
                                          : static_cast<float>(now - lastCounter_) /
                                                static_cast<float>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  // The engine caps a long frame (a dragged window, a debugger stop) itself.
  return seconds;
}

void WindowRunner::RunFrames(GameSession& session) {
#ifdef __EMSCRIPTEN__
  // In a browser each frame is a callback of the page's animation frames; a frame must never block, and
  // a page is not closed by the game. The runner and the session live on the heap (see main).
  if (!options_.screenshotFile) {
    gWebSession = &session;
    lk::web::RunMainLoop([this, &session] {
      if (!app_->HandleEvents()) return;
      // The first scene's images, a frame's budget per callback, before its first frame.
      if (!webReady_) {
        webReady_ = !app_->LoadStep() && !(audio_ && audio_->LoadSome(kLoadingBudgetMicros));
        return;
      }
      ++webFrame_;
      app_->RunFrame(session.FrameTime(webFrame_, NextFrameTime()));
      app_->Present();
      lk::web::FrameShown(webFrame_);
    });
  }
#endif
  const bool counted = options_.CountsFrames();
  const std::int64_t frames = options_.frames;
  // The first scene's loading step: its images decoded a frame's budget at a time under the loading bar.
  // No game frame runs meanwhile, so the game is the same as without it.
  int loadingFrames = 0;
  if (!options_.screenshotFile) {
    bool more = true;
    while (more) {
      if (session.StopRequested(0, frames) || !app_->HandleEvents()) return;
      more = app_->LoadStep();
      // The sounds too, once the pictures are in: none is read when it first plays.
      if (!more && audio_) more = audio_->LoadSome(kLoadingBudgetMicros);
      ++loadingFrames;
    }
  }
  FrameStats stats;
  // The frames of play alone: without those of a loading step after the first scene's.
  FrameStats playing;
  bool loadedLast = false;
  double sceneShown = 0.0;
  for (std::int64_t frame = 0; !counted || frame < frames; ++frame) {
    if (session.StopRequested(frame, frames) || session.CareerDone()) break;
    if (!app_->HandleEvents()) break;
    // A career demo runs several game frames of the fixed --dt, undrawn, before each frame shown.
    if (options_.career && !options_.screenshotFile) {
      app_->SetDrawing(false);
      for (int extra = 1; extra < options_.careerSpeed && !session.CareerDone(); ++extra, ++frame)
        app_->RunFrame(static_cast<float>(options_.frameTime));
      app_->SetDrawing(true);
    }
    // A screenshot keeps only the last frame's picture, so only that frame is drawn and shown.
    const bool last = frame + 1 == frames;
    if (options_.screenshotFile) app_->SetDrawing(last);
    const float frameTime = options_.career ? static_cast<float>(options_.frameTime)
                                            : session.FrameTime(frame + 1, NextFrameTime());
    // A frame that builds or readies the next scene under its loader, and the new scene's first frame
    // (its objects start), are frames of a loading step, not of play.
    const lk::SceneManager* scenes = session.GetEngine().GetSceneManager();
    const bool loading = scenes && scenes->LoadUnderWay();
    const FrameMarks before = options_.frameStats ? Marks(session) : FrameMarks{};
    const double cpuStart = options_.frameStats ? ThreadCpuMicroseconds() : 0.0;
    const double start = options_.frameStats ? NowMicroseconds() : 0.0;
    app_->RunFrame(frameTime);
    if (options_.frameStats) {
      const double took = NowMicroseconds() - start;
      const double cpu = ThreadCpuMicroseconds() - cpuStart;
      stats.Add(took, cpu, FrameMarks::Changes(before, Marks(session)));
      if (!loading && !loadedLast) playing.Add(took);
    }
    loadedLast = loading;
    if (options_.screenshotFile && !last) continue;
    if (options_.screenshotFile) {
      std::string error = RefusedTarget(*options_.screenshotFile);
      if (!error.empty() || !window_->SavePng(*options_.screenshotFile, &error)) {
        session.GetLog().Error("cannot write the screenshot to " + options_.screenshotFile->string() + ": " +
                               error);
        screenshotFailed_ = true;
      }
    }
    app_->Present();
    if (frame == 0) sceneShown = NowMicroseconds();
  }
  if (!options_.frameStats || stats.Empty()) return;
  std::printf("%s\n", FrameStats::Describe(stats.Summarise(options_.frameTime)).c_str());
  // With --screenshot only the last frame is drawn, so the first one shown is the last one.
  if (firstShown_ == 0.0) firstShown_ = sceneShown;
  if (firstShown_ > 0.0)
    std::printf("frame-stats: first frame shown %.1f ms after the window opened\n",
                (firstShown_ - windowOpened_) / 1000.0);
  const FrameStats::Summary play = playing.Summarise(options_.frameTime);
  if (play.frames < stats.Summarise(options_.frameTime).frames)
    std::printf(
        "frame-stats: %zu frames of play, leaving out %zu of later loading steps: p50 %.1f us, p99 %.1f, "
        "max %.1f (after the first: max %.1fx the median)\n",
        play.frames, stats.Summarise(options_.frameTime).frames - play.frames, play.p50, play.p99, play.max,
        play.worstOverMedian);
  for (const std::string& line : stats.DescribeSlowest(kSlowestShown))
    std::printf("%s\n", line.c_str());
  if (sceneShown > 0.0 && !options_.screenshotFile)
    std::printf(
        "frame-stats: the scene's first frame shown %.1f ms after the window opened, after %d loading "
        "frames; %zu images decoded, %.1f MiB; %zu decoded while a frame was drawn\n",
        (sceneShown - windowOpened_) / 1000.0, loadingFrames, app_->Renderer().TextureCount(),
        static_cast<double>(app_->Renderer().TextureBytes()) / (1024.0 * 1024.0),
        app_->Renderer().DecodedOnDemand());
}

FrameMarks WindowRunner::Marks(GameSession& session) const {
  FrameMarks marks = FrameMarks::Of(session.GetEngine());
  marks.imagesDecoded = app_->Renderer().ImagesDecoded();
  marks.screenControls = app_->Renderer().ScreenControls();
  return marks;
}

void WindowRunner::Stopping(GameSession& /*session*/) {
  app_.reset();
}

}  // namespace lanekeep
