// `lanekeep --screenshot` on a machine with no display: it runs the scene offscreen and writes a PNG of the
// window's size showing what the scene draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Screenshot.h"

namespace lanekeep::test {
namespace {

namespace fs = std::filesystem;

TEST(WindowRunnerTest, AScreenshotIsWrittenWithNoDisplay) {
  const fs::path dir = fs::temp_directory_path() / ("lanekeep_shot_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A camera with a red background: the picture is red in the play field and black in the bars.
  std::ofstream(dir / "red.json") << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 0, -10], "components": [{"type": "Camera", "backgroundColor": [1, 0, 0, 1]}]}]})";
  const Screenshot shot = TakeScreenshot({"--scene-file", (dir / "red.json").string(), "--data-dir",
                                          (dir / "data").string(), "--window", "400x400", "--frames", "3"},
                                         dir / "shot.png");
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  const Picture& image = shot.picture;
  ASSERT_FALSE(image.Empty()) << shot.readError;
  EXPECT_EQ(image.Width(), 400);
  EXPECT_EQ(image.Height(), 400);
  EXPECT_EQ(image.At(200, 200), 0xff0000u) << "the play field";
  EXPECT_EQ(image.At(200, 10), 0x000000u) << "the bar above the 400x225 play field";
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
    const Screenshot shot = TakeScreenshot({"--scene-file", (dir / "grey.json").string(), "--data-dir",
                                            (dir / "data").string(), "--window", size, "--frames", "2"},
                                           dir / (size + ".png"));
    EXPECT_EQ(shot.exitCode, 0) << shot.err;
    const Picture& image = shot.picture;
    EXPECT_FALSE(image.Empty()) << shot.readError;
    if (image.Empty()) return 0;
    // Scan the middle row of the space above the 16:9 field for the hint's light card.
    const int field = image.Width() * 9 / 16;
    const int y = (image.Height() - field) / 4;
    int light = 0;
    for (int x = 0; x < image.Width(); ++x) {
      const Uint32 c = image.At(x, y);
      if ((c >> 16) > 200 && ((c >> 8) & 0xff) > 200) ++light;
    }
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
  const Screenshot shot = TakeScreenshot(
      {"--scene", "level2", "--data-dir", (dir / "data").string(), "--window", "1560x720", "--frames", "2"},
      dir / "long.png");
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  const Picture& image = shot.picture;
  ASSERT_FALSE(image.Empty()) << shot.readError;
  const auto lit = [&](int x, int y) { return image.At(x, y) != 0; };
  // The field is 1280 px wide, from x 140 to 1420; the house bar's row at the top left.
  int litInLeftBar = 0;
  int litInField = 0;
  for (int x = 0; x < 140; ++x)
    litInLeftBar += lit(x, 44) ? 1 : 0;
  for (int x = 150; x < 400; ++x)
    litInField += lit(x, 44) ? 1 : 0;
  EXPECT_EQ(litInLeftBar, 0) << "something is drawn in the side bar";
  EXPECT_GT(litInField, 100) << "the house bar is not at the field's top left";
  fs::remove_all(dir);
}

// A played window on SDL's offscreen driver, chosen by hand: the level's images are decoded under the
// loading bar before its first frame, so none of its frames decodes one.
TEST(WindowRunnerTest, APlayedWindowDecodesTheLevelBeforeItsFirstFrameAndNeverWhileDrawing) {
  const fs::path dir = fs::temp_directory_path() / ("lanekeep_played_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software "
      "SDL_AUDIODRIVER=dummy '" +
      std::string(LANEKEEP_BINARY) + "' --scene level4 --data-dir '" + (dir / "data").string() +
      "' --frames 30 --frame-stats >'" + (dir / "out.txt").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::stringstream out;
  out << std::ifstream(dir / "out.txt").rdbuf();
  const std::string text = out.str();
  EXPECT_NE(text.find("frame-stats: first frame shown "), std::string::npos) << text;
  const std::size_t scene = text.find("frame-stats: the scene's first frame shown ");
  ASSERT_NE(scene, std::string::npos) << text;
  int loadingFrames = 0;
  std::size_t images = 0;
  std::size_t late = 99;
  const std::string line = text.substr(scene, text.find('\n', scene) - scene);
  const std::size_t after = line.find(", after ") + 2;
  ASSERT_NE(after, std::string::npos + 2) << line;
  ASSERT_EQ(std::sscanf(line.c_str() + after, "after %d loading frames; %zu images decoded", &loadingFrames,
                        &images),
            2)
      << line;
  ASSERT_EQ(
      std::sscanf(line.c_str() + line.rfind("MiB; "), "MiB; %zu decoded while a frame was drawn", &late), 1)
      << line;
  EXPECT_GE(loadingFrames, 1) << line;
  EXPECT_GT(images, 100u) << line;
  EXPECT_EQ(late, 0u) << line;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lanekeep::test
