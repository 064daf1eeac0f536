#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"

namespace lanekeep {

namespace {

// CLI11 reads "010" as octal and "0x10" as hex; counts and seeds on our command line are plain decimal,
// so only digits pass, and leading zeros are dropped before CLI11 converts the text.
// A whole number in decimal digits up to `max`, checked on the text so that no value is cut silently to
// what the type holds: the answer is in our words, not the parser library's.
CLI::Validator DecimalUpTo(std::uint64_t max) {
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        const std::string problem = "expected a whole number from 0 to " + std::to_string(max) +
                                    " in decimal digits, got \"" + text + "\"";
        const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                         [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) return problem;
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        const std::string limit = std::to_string(max);
        if (text.size() > limit.size() || (text.size() == limit.size() && text > limit)) return problem;
        return "";
      },
      "NUMBER", "decimal");
}

// A number from `low` to `high` (a plain decimal or exponent form, never "nan" or "inf"), checked on the text
// so that a word or a value out of range is answered in our words, not the parser library's.
CLI::Validator NumberFrom(double low, double high, std::string what) {
  return CLI::Validator(
      [low, high, what](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
        const bool parsed = !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
        if (parsed && value >= low && value <= high) return "";
        return "expected " + what + ", got \"" + text + "\"";
      },
      "NUMBER", "number in range");
}

// The largest window side we ask SDL for (points).
constexpr int kMaxWindowSide = 16384;

// "--window WxH": two whole numbers from 1 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5)
    return false;
  const auto digits = [](const std::string& part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string w = text.substr(0, x);
  const std::string h = text.substr(x + 1);
  if (!digits(w) || !digits(h)) return false;
  width = std::stoi(w);
  height = std::stoi(h);
  return width >= 1 && height >= 1 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// One line, whatever CLI11 put in its message.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// The help page reads as a player's page: each option with the word for its value, never CLI11's type
// names or its "Excludes:" lists (the clashes are refused with a clear line when they happen).
class PlayerHelp : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0) return "";
    std::string value = option->get_type_name();
    value = value.substr(0, value.find(':'));
    return value.empty() ? "" : " " + value;
  }
};

constexpr const char* kHelpFooter = R"(
How to play:
  Tap the field to fire the shotgun at that point; it fires one shot per tap from a clip that refills itself.
  Choose the Uzi or the M16 with the weapon buttons at the bottom left and hold your finger (or the mouse
  button) down to keep firing; they spend stored cartridges.
  Press an item button at the bottom right (bomb, fire bottle, freezer), drag to the target and release to
  throw it.
  A level is won when every wave is cleared; it is lost when the house bar at the top left runs out, unless
  you pay 800 coins to revive. Coins are paid out doubled at the end of a level.

Keys:
  F11       fullscreen on and off
  Escape    pause a level (again: play on); close the open panel (settings, map, shop); the phone's Back
            does the same. Nothing quits without asking: close the window to leave, and your progress is
            saved.

Saves:
  Progress and settings live in settings.json in the per-user data folder: for a window run SDL's folder
  for the game (on Linux ~/.local/share/lanekeep/lanekeep/), for a headless run $XDG_DATA_HOME/lanekeep/
  (usually ~/.local/share/lanekeep/); --data-dir sets it. They are saved at once, and when the window loses
  focus or closes.
)";

// The word each option's value is shown with on the help page.
void NameValues(CLI::App& app) {
  const struct {
    const char* option;
    const char* value;
  } names[] = {{"--scene", "NAME"},
               {"--scene-file", "PATH"},
               {"--screenshot", "FILE"},
               {"--frames", "N"},
               {"--dt", "SECONDS"},
               {"--seed", "N"},
               {"--data-dir", "DIR"},
               {"--assets", "DIR"},
               {"--dump", "FILE"},
               {"--input", "FILE"},
               {"--record", "FILE"},
               {"--ad-fill-rate", "R"},
               {"--ad-load-delay", "S"},
               {"--ad-failure-message", "TEXT"},
               {"--ad-reward-countdown", "S"},
               {"--career-policy", "FILE"},
               {"--career-report", "FILE"},
               {"--career-svg", "FILE"},
               {"--career-losses", "N"},
               {"--career-speed", "N"}};
  for (const auto& name : names) {
    if (CLI::Option* option = app.get_option_no_throw(name.option)) option->type_name(name.value);
  }
}

// The career run and its report; it plays the menu scene, so it takes no other scene and no other player.
void AddCareerOptions(CLI::App& app, Options& o, std::initializer_list<CLI::Option*> clashes) {
  auto* career = app.add_flag("--career", o.career,
                              "Play the whole campaign from the data folder as a player would, shopping by "
                              "a policy, and report every level attempt (headless unless --window is given)");
  for (auto* option : clashes)
    career->excludes(option);
  if (CLI::Option* autoplay = app.get_option_no_throw("--autoplay")) career->excludes(autoplay);
  const auto needsCareer = [&](CLI::Option* option) { option->needs(career); };
  needsCareer(app.add_option("--career-policy", o.careerPolicy,
                             "The career's shopping policy (default: assets/career/policy.json)"));
  needsCareer(
      app.add_option("--career-report", o.careerReport, "Write the career's report to this JSON file"));
  needsCareer(app.add_option("--career-svg", o.careerSvg, "Draw the career's curve into this SVG file"));
  needsCareer(app.add_option("--career-losses", o.careerLosses,
                             "Losses of one level after which the career gives up (default: 3)")
                  ->check(CLI::Range(1, 1000)));
  needsCareer(app.add_option("--career-speed", o.careerSpeed,
                             "In a window, game frames run per frame shown (default: 8)")
                  ->check(CLI::Range(1, 64)));
}

void AddOptions(CLI::App& app, Options& o) {
  auto* scene = app.add_option("--scene", o.scene, "Name of the scene to run (default: StartGame)");
  auto* sceneFile = app.add_option("--scene-file", o.sceneFile,
                                   "Run this scene file; the scene is named after the file's base name");
  scene->excludes(sceneFile);
  auto* headless = app.add_flag("--headless", o.headless, "Run without a window at the fixed frame time");
  auto* window = app.add_option("--window", "Size of the window in points, WxH (default: 1280x720)")
                     ->type_name("WxH")
                     ->expected(1);
  auto* fullscreen = app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles it)");
  auto* screenshot =
      app.add_option("--screenshot", o.screenshotFile,
                     "Run --frames frames at the fixed --dt with no display and write the last "
                     "frame to this PNG file");
  for (auto* option : {window, fullscreen, screenshot})
    option->excludes(headless);
  auto* frames = app.add_option("--frames", o.frames, "How many frames to run (default: 600)")
                     ->transform(DecimalUpTo(std::numeric_limits<std::int64_t>::max()));
  app.add_option("--dt", o.frameTime, "Fixed frame time in seconds, 0 to 0.1 (default: 0.016667)")
      ->check(NumberFrom(0.0, Options::kMaxFrameTime, "a frame time from 0 to 0.1 seconds"));
  app.add_option("--seed", o.seed, "Seed of the random numbers (default: 5489)")
      ->transform(DecimalUpTo(std::numeric_limits<std::uint32_t>::max()));
  app.add_option("--data-dir", o.dataDir,
                 "Folder of the stored settings (default: the per-user data folder)");
  app.add_option("--assets", o.assetsDir, "Folder of the game's data: scenes/, prefabs/ ...");
  auto* dump = app.add_option("--dump", o.dumpFile,
                              "After the last frame, write every scene and object to this JSON file");
  app.add_flag("--trace", o.trace,
               "Print scene loads, delayed calls, routine steps, contacts, pointer and UI events, animation "
               "states and events and sounds played, one line each with the game time");
  app.add_flag("--frame-stats", o.frameStats,
               "At the end, print how long the frames took: mean, median, p90, p99, max, real-time multiple");
  app.add_flag("--print-settings", o.printSettings,
               "Print the stored settings, one \"key value\" line each, sorted");
  auto* checkContent =
      app.add_flag("--check-content", o.checkContent,
                   "Load every scene of the assets, print one line per problem with its layout and exit "
                   "(1 when any is found)");
  for (auto* option : {scene, sceneFile, frames, dump})
    checkContent->excludes(option);
  auto* describe = app.add_flag("--describe", o.describe,
                                "Print every component type a scene may use: its fields with their kinds and "
                                "defaults, and its methods; then exit");
  for (auto* option : {scene, sceneFile, frames, dump, checkContent})
    describe->excludes(option);
  auto* input =
      app.add_option("--input", o.inputFile, "Replay the timed pointer and touch events of this file");
  // Two players on one pointer would fight over it; a replay already plays the game.
  app.add_flag("--autoplay", o.autoplay,
               "Let the built-in player play: it aims, fires, changes guns, throws items and revives through "
               "the pointer, as a person would; it also shoots intro targets, gifts and carriers and taps "
               "unlock icons and dropped coins")
      ->excludes(input);
  app.add_option("--record", o.recordFile, "Write this run's pointer and touch events to this file");
  app.add_option("--ad-fill-rate", o.adFillRate, "Share of ad requests that get an ad, 0 to 1 (default: 1)")
      ->check(NumberFrom(0.0, 1.0, "a number from 0 to 1"));
  app.add_option("--ad-load-delay", o.adLoadDelay, "Seconds from an ad request to its answer (default: 1)")
      ->check(NumberFrom(0.0, 60.0, "a number of seconds from 0 to 60"));
  app.add_option("--ad-failure-message", o.adFailureMessage, "Message of an ad request that gets no ad");
  app.add_option("--ad-reward-countdown", o.adRewardCountdown,
                 "Seconds a rewarded video plays before it pays (default: 5)")
      ->check(NumberFrom(0.0, 60.0, "a number of seconds from 0 to 60"));
  app.add_flag("--show-fps", o.showFps, "Show the frame-rate label of every scene that has one");
  AddCareerOptions(app, o, {scene, sceneFile, input, checkContent, describe});
}

// Checks that CLI11 cannot express, and the values read from text (the window size); empty when the
// options are fine.
std::string Check(const CLI::App& app, Options& o) {
  if (!std::isfinite(o.frameTime) || o.frameTime < 0.0 || o.frameTime > Options::kMaxFrameTime) {
    return "--dt: expected a frame time from 0 to 0.1 seconds, got \"" +
           app.get_option("--dt")->as<std::string>() + "\"";
  }
  // CLI11's ranges let "nan" through: no comparison with it fails.
  for (const char* name : {"--ad-fill-rate", "--ad-load-delay", "--ad-reward-countdown"}) {
    const CLI::Option* option = app.get_option(name);
    if (option->count() > 0 && !std::isfinite(option->as<double>())) {
      return std::string(name) + ": expected a number, got \"" + option->as<std::string>() + "\"";
    }
  }
  if (const CLI::Option* window = app.get_option("--window"); window->count() > 0) {
    if (!ParseWindowSize(window->as<std::string>(), o.windowWidth, o.windowHeight)) {
      return "--window: expected a size WxH of 1 to 16384 points each way, got \"" +
             window->as<std::string>() + "\"";
    }
  }
  if (o.screenshotFile && o.frames < 1) return "--screenshot: needs at least one frame (--frames 1 or more)";
  // An empty path would quietly mean the working folder.
  const struct {
    const char* option;
    bool empty;
  } paths[] = {{"--scene-file", o.sceneFile && o.sceneFile->empty()},
               {"--dump", o.dumpFile && o.dumpFile->empty()},
               {"--input", o.inputFile && o.inputFile->empty()},
               {"--record", o.recordFile && o.recordFile->empty()},
               {"--screenshot", o.screenshotFile && o.screenshotFile->empty()},
               {"--career-policy", o.careerPolicy && o.careerPolicy->empty()},
               {"--career-report", o.careerReport && o.careerReport->empty()},
               {"--career-svg", o.careerSvg && o.careerSvg->empty()},
               {"--data-dir", o.dataDir.empty()},
               {"--assets", o.assetsDir.empty()}};
  for (const auto& path : paths) {
    if (path.empty) return std::string(path.option) + ": expected a path, got an empty one";
  }
  return {};
}

// What the parser library would word in its own terms: an option without its value, one given twice, an
// argument that is no option. Empty when the command line has none of these.
std::string CheckShape(const CLI::App& app, int argc, const char* const* argv) {
  // A call for help is answered whatever else the line holds.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "-h" || std::string_view(argv[i]) == "--help") return {};
  }
  std::vector<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::string name = arg.substr(0, arg.find('='));
    const CLI::Option* option = name.rfind("--", 0) == 0 ? app.get_option_no_throw(name) : nullptr;
    if (!option) {
      if (name.rfind("-", 0) == 0) return "unknown option " + name + " (lanekeep --help lists them)";
      return "unexpected argument \"" + arg + "\" (lanekeep --help lists the options)";
    }
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return name + ": given more than once";
    seen.push_back(name);
    if (option->get_expected_max() == 0 || arg.find('=') != std::string::npos) continue;
    const bool valueFollows = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0;
    if (!valueFollows) {
      std::string value = option->get_type_name();
      return name + ": expected a value (" + value.substr(0, value.find(':')) + ") after it";
    }
    ++i;
  }
  return {};
}

}  // namespace

bool Options::RunsScene() const {
  return !printSettings || sceneGiven || sceneFile || framesGiven || dumpFile || career;
}

ParseResult ParseOptions(int argc, const char* const* argv, const std::filesystem::path& defaultDataDir,
                         const std::filesystem::path& defaultAssetsDir) {
  Options options;
  options.seed = lk::Random::kDefaultSeed;
  options.dataDir = defaultDataDir;
  options.assetsDir = defaultAssetsDir;
  CLI::App app("Lanekeep, a lane defence game: a window to play in, or a run without one (--headless).",
               "lanekeep");
  AddOptions(app, options);
  NameValues(app);
  app.formatter(std::make_shared<PlayerHelp>());
  app.footer(kHelpFooter);
  ParseResult result;
  if (std::string problem = CheckShape(app, argc, argv); !problem.empty()) {
    result.exitCode = 2;
    result.message = problem;
    return result;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.message = OneLine(e.what());
    return result;
  }
  options.sceneGiven = app.count("--scene") > 0;
  options.framesGiven = app.count("--frames") > 0;
  options.dataDirGiven = app.count("--data-dir") > 0;
  if (options.career) {
    // A career plays the menu scene; it runs headless unless a window is asked for.
    const bool window = app.count("--window") > 0 || options.fullscreen || options.screenshotFile;
    if (!window) options.headless = true;
    if (!options.framesGiven) options.frames = Options::kCareerFrames;
    if (!options.careerPolicy) options.careerPolicy = options.assetsDir / "career" / "policy.json";
  }
  if (std::string problem = Check(app, options); !problem.empty()) {
    result.exitCode = 2;
    result.message = problem;
    return result;
  }
  result.options = std::move(options);
  return result;
}

}  // namespace lanekeep
