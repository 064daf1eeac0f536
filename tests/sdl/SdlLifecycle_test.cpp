// Real SDL events through the window backend (offscreen driver): losing focus, minimising and going to the
// background save pending settings at once and reach the game as app events; Escape and Back ask to go
// back without closing anything; closing the window saves too.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/AppLifecycle.h"

namespace lk::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own engine, offscreen window and settings folder. Events are pushed into
// SDL's real queue and app->HandleEvents() takes them from there; the results are read from
// `heard`, from the settings and from the file on disk.
class SdlLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("lanekeep_sdl_life_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "art");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the systems and the app are given the folder.
    std::ofstream(dir / "art" / "art.json") << R"({"pixelsPerUnit": 144, "sprites": []})";
    WindowSettings window_settings;
    window_settings.size = {640, 360};
    window_settings.offscreen = true;
    std::string error;
    window = SdlWindow::Open(window_settings, &error);
    ASSERT_TRUE(window) << error;
    settings = std::make_unique<Settings>(files, dir / "data", log);
    settings->Load();
    // The engine gets a plain pointer while the fixture keeps ownership, so TearDown clears it
    // before freeing the settings.
    engine.SetSettings(settings.get());
    systems = std::make_unique<EngineSystems>(engine, files, dir / "art");
    app = std::make_unique<SdlApp>(engine, *window, systems->GetScreen(), systems->GetInput(), files,
                                   SdlRenderer::Folders{dir / "art", LANEKEEP_SDL_FONTS_DIR});
    token = systems->Lifecycle().Subscribe([this](AppEvent e) { heard.push_back(e); });
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the app was given references to the window and the
    // systems, so it goes before both. This also runs when SetUp stopped early, and resetting an
    // empty pointer does nothing.
    token.reset();
    app.reset();
    systems.reset();
    engine.SetSettings(nullptr);
    settings.reset();
    window.reset();
    fs::remove_all(dir);
  }

  void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(window->Window());
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so nothing but 1 will do.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // Reads the file itself and not the Settings object, so that a value still pending cannot pass
  // for a saved one. A missing file gives an empty string.
  std::string OnDisk() const {
    std::ifstream in(dir / "data" / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  Log log;
  NativeFileLayer files;
  Engine engine{log};
  fs::path dir;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<Settings> settings;
  std::unique_ptr<EngineSystems> systems;
  std::unique_ptr<SdlApp> app;
  std::shared_ptr<void> token;
  std::vector<AppEvent> heard;
};

struct LeaveCase {
  // Becomes the end of the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  Uint32 type;  // SDL_WINDOWEVENT with `window`, or an app event
  Uint8 window;
  AppEvent expected;
};
// GoogleTest finds this by its name and argument type; without it a failure would print the struct
// as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class SdlLeaveTest : public SdlLifecycleTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SdlLeaveTest, LeavingSavesPendingSettingsAndTellsTheGame) {
  const LeaveCase& c = GetParam();
  settings->Write("coinsum", 4321);  // pending, not saved
  if (c.type == SDL_WINDOWEVENT) {
    PushWindowEvent(c.window);
  } else {
    SDL_Event event{};
    event.type = c.type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // True means the app is to go on: leaving is not closing. The save has to happen within this
  // call, as nothing else runs before the checks.
  EXPECT_TRUE(app->HandleEvents());
  EXPECT_FALSE(settings->HasPendingWrites());
  EXPECT_NE(OnDisk().find("\"coinsum\": 4321"), std::string::npos) << OnDisk();
  // Exactly one, so the game is not told twice of the same leaving.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], c.expected);
}

// Minimising is expected to reach the game as FocusLost, the same as losing focus; the background
// alone has its own event. The last argument names the tests by case instead of by number.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlLeaveTest,
    ::testing::Values(LeaveCase{"FocusLost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST,
                                AppEvent::FocusLost},
                      LeaveCase{"Minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, AppEvent::FocusLost},
                      LeaveCase{"Background", SDL_APP_WILLENTERBACKGROUND, 0, AppEvent::Background}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(SdlLifecycleTest, EscapeAndBackAskToGoBackAndCloseNothing) {
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_AC_BACK);
  // One call must take both keys from the queue, and `heard` keeps their order.
  EXPECT_TRUE(app->HandleEvents());
  EXPECT_FALSE(app->Closed());
  EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::Back, AppEvent::Back}));
}

TEST_F(SdlLifecycleTest, ClosingTheWindowSaves) {
  settings->Write("openlevel", 7);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // Here the result is false, and the file is read straight afterwards, before any teardown could
  // have saved it.
  EXPECT_FALSE(app->HandleEvents());
  EXPECT_TRUE(app->Closed());
  EXPECT_NE(OnDisk().find("\"openlevel\": 7"), std::string::npos) << OnDisk();
}

// F11 toggles desktop fullscreen and back; --fullscreen (the window's settings) starts in it.
TEST_F(SdlLifecycleTest, F11TogglesFullscreenAndTheSettingStartsInIt) {
  const auto fullscreen = [](const SdlWindow& w) {
    // This SDL flag is made of more than one bit, one of them shared with plain fullscreen, so the
    // whole mask is compared; a test for non-zero would accept the other mode too.
    return (SDL_GetWindowFlags(w.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullscreen(*window));
  PushKey(SDLK_F11);
  EXPECT_TRUE(app->HandleEvents());
  EXPECT_TRUE(fullscreen(*window));
  PushKey(SDLK_F11);
  EXPECT_TRUE(app->HandleEvents());
  EXPECT_FALSE(fullscreen(*window));
  EXPECT_TRUE(heard.empty()) << "F11 is no app event";

  // The app and the systems go first because the app still refers to the old window. TearDown
  // later finds them empty, which is harmless.
  app.reset();
  systems.reset();
  window.reset();
  WindowSettings full;
  full.size = {640, 360};
  full.offscreen = true;
  full.fullscreen = true;
  std::string error;
  window = SdlWindow::Open(full, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(fullscreen(*window));
}

}  // namespace
}  // namespace lk::test
