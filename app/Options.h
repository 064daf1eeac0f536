// The command line of lanekeep: what a run should do, parsed with CLI11 and checked before anything starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lanekeep {

struct Options {
  // The scene to run when neither --scene nor --scene-file names one: the first playable level.
  static constexpr const char* kDefaultScene = "StartGame";
  static constexpr std::int64_t kDefaultFrames = 600;
  // The fixed frame time of a run (s): one sixtieth of a second.
  static constexpr double kDefaultFrameTime = 0.016667;
  // The engine's longest frame; a longer --dt would be cut short silently, so it is refused instead (s).
  static constexpr double kMaxFrameTime = 0.1;

  std::string scene = kDefaultScene;
  bool sceneGiven = false;
  // A scene file of the designer's choosing; its base name becomes the scene's name.
  std::optional<std::filesystem::path> sceneFile;
  bool headless = false;
  std::int64_t frames = kDefaultFrames;
  bool framesGiven = false;
  double frameTime = kDefaultFrameTime;
  std::uint32_t seed = 0;
  std::filesystem::path dataDir;
  // False when --data-dir was not given: a window run then keeps its settings in the per-user folder SDL
  // names.
  bool dataDirGiven = false;
  std::filesystem::path assetsDir;
  std::optional<std::filesystem::path> dumpFile;
  bool trace = false;
  // Print the run's frame-time distribution at its end.
  bool frameStats = false;
  bool printSettings = false;
  // Load every scene of the catalog, print one line per problem with its layout and run nothing.
  bool checkContent = false;
  // Print every component type with its fields (kind, default) and methods, and run nothing.
  bool describe = false;
  // Timed pointer and touch events to replay, and where to record the ones of this run.
  std::optional<std::filesystem::path> inputFile;
  std::optional<std::filesystem::path> recordFile;
  // Let the built-in player play the scene through the input layer (it cannot be combined with --input).
  bool autoplay = false;
  // The window: its size in screen points (--window WxH), fullscreen from the start.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // Run --frames frames at the fixed --dt with no display and write the last frame to this PNG file.
  std::optional<std::filesystem::path> screenshotFile;
  // The simulated ad network.
  float adFillRate = 1.0f;
  float adLoadDelay = 1.0f;
  std::string adFailureMessage = "No fill";
  float adRewardCountdown = 5.0f;
  // Show the frame-rate labels of the scenes (hidden otherwise).
  bool showFps = false;
  // The career run: the menu player plays the campaign from the data folder and shops by the policy; it
  // stops when the campaign is won, a level is lost `careerLosses` times or at the frame limit. Headless
  // unless a window option is given; in a window `careerSpeed` game frames run per frame shown.
  bool career = false;
  std::optional<std::filesystem::path> careerPolicy;
  std::optional<std::filesystem::path> careerReport;
  std::optional<std::filesystem::path> careerSvg;
  int careerLosses = 3;
  int careerSpeed = 8;
  // The frame limit of a career run when --frames is not given: 5 hours of game time at 60 frames a
  // second, far more than the campaign takes.
  static constexpr std::int64_t kCareerFrames = 1080000;

  // A window run that stops after --frames frames (a screenshot, or a count given); else it runs until
  // the window closes.
  bool CountsFrames() const { return screenshotFile || framesGiven; }
  // --print-settings with nothing that asks for a run only prints the stored settings.
  bool RunsScene() const;
};

// What parsing decided: run with the options, or stop at once with an exit code (help printed: 0; a bad
// command line: 2, with a one-line message).
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
  std::string message;
};

// `defaultDataDir` and `defaultAssetsDir` fill in --data-dir and --assets when they are not given.
ParseResult ParseOptions(int argc, const char* const* argv, const std::filesystem::path& defaultDataDir,
                         const std::filesystem::path& defaultAssetsDir);

}  // namespace lanekeep
