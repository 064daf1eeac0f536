// `lanekeep --screenshot` on a machine with no display: it runs the scene offscreen and writes a PNG of the
// window's size showing what the scene draws.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lanekeep::test {
namespace {

namespace fs = std::filesystem;

TEST(WindowRunnerTest, AScreenshotIsWrittenWithNoDisplay) {
  const fs::path dir = fs::temp_directory_path() / ("lanekeep_shot_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A camera with a red background: the picture is red in the play field and black in the bars.
  std::ofstream(dir / "red.json") << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 0, -10], "components": [{"type": "Camera", "backgroundColor": [1, 0, 0, 1]}]}]})";
  const fs::path shot = dir / "shot.png";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                              std::string(LANEKEEP_BINARY) + "' --scene-file '" +
                              (dir / "red.json").string() + "' --data-dir '" + (dir / "data").string() +
                              "' --window 400x400 --frames 3 " + "--screenshot '" + shot.string() + "' 2>'" +
                              (dir / "err.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "err.txt").rdbuf();
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(image->w, 400);
  EXPECT_EQ(image->h, 400);
  const auto pixel = [&](int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x], image->format, &r, &g,
               &b);
    return (r << 16) | (g << 8) | b;
  };
  EXPECT_EQ(pixel(200, 200), 0xff0000) << "the play field";
  EXPECT_EQ(pixel(200, 10), 0x000000) << "the bar above the 400x225 play field";
  SDL_FreeSurface(image);
  fs::remove_all(dir);
}

// An upright window shows the field as a band with a hint above it asking to turn the device; a landscape
// window has no hint.
TEST(WindowRunnerTest, AnUprightWindowShowsTheTurnHintAboveTheField) {
  const fs::path dir = fs::temp_directory_path() / ("lanekeep_upright_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "grey.json") << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 0, -10], "components": [{"type": "Camera", "backgroundColor": [0.5, 0.5, 0.5, 1]}]}]})";
  const auto topBarCentre = [&](const std::string& size) {
    const fs::path shot = dir / (size + ".png");
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(LANEKEEP_BINARY) +
        "' --scene-file '" + (dir / "grey.json").string() + "' --data-dir '" + (dir / "data").string() +
        "' --window " + size + " --frames 2 --screenshot '" + shot.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return 0;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Scan the middle row of the space above the 16:9 field for the hint's light card.
    const int field = image->w * 9 / 16;
    const int y = (image->h - field) / 4;
    int light = 0;
    for (int x = 0; x < image->w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x], image->format, &r, &g,
                 &b);
      if (r > 200 && g > 200) ++light;
    }
    SDL_FreeSurface(image);
    return light;
  };
  EXPECT_GT(topBarCentre("360x640"), 30) << "no hint above the field of an upright window";
  EXPECT_EQ(topBarCentre("640x480"), 0) << "a landscape window shows a hint";
  fs::remove_all(dir);
}

// A long landscape phone (19.5:9) letterboxes the 16:9 field in the middle: the bars take the sides, where
// a notch or rounded corners sit, and the HUD stays inside the field.
TEST(WindowRunnerTest, OnALongPhoneTheHudStaysInsideTheField) {
  const fs::path dir = fs::temp_directory_path() / ("lanekeep_long_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "long.png";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                              std::string(LANEKEEP_BINARY) + "' --scene level2 --data-dir '" +
                              (dir / "data").string() + "' --window 1560x720 --frames 2 --screenshot '" +
                              shot.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  const auto lit = [&](int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x], image->format, &r, &g,
               &b);
    return r + g + b > 0;
  };
  // The field is 1280 px wide, from x 140 to 1420; the house bar's row at the top left.
  int litInLeftBar = 0;
  int litInField = 0;
  for (int x = 0; x < 140; ++x)
    litInLeftBar += lit(x, 44) ? 1 : 0;
  for (int x = 150; x < 400; ++x)
    litInField += lit(x, 44) ? 1 : 0;
  EXPECT_EQ(litInLeftBar, 0) << "something is drawn in the side bar";
  EXPECT_GT(litInField, 100) << "the house bar is not at the field's top left";
  SDL_FreeSurface(image);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lanekeep::test
