// A picture of level 4 in play, taken offscreen with `lanekeep --screenshot` while the autoplayer fights a
// wave, for a player who owns every weapon and item: the whole 1280x720 play field is drawn, goblins have
// walked onto the lanes since the first frame, and the HUD (bars, counters, weapon and item buttons) is on
// top.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Screenshot.h"

namespace lanekeep::test {
namespace {

namespace fs = std::filesystem;

class LevelScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lanekeep_level_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs level 4 with the autoplayer for `frames` frames at seed 7 and reads the picture it writes.
  Picture Shoot(int frames) {
    const fs::path data = dir / ("data" + std::to_string(frames));
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"bantay": 1, "boom": 1, "fire": 1, "tulanh": 1, "gun2": 1,
        "gun3": 1, "countboom": 3, "countfire": 3, "counttulanh": 2, "countgun2": 120, "countgun3": 90})";
    const Screenshot shot =
        TakeScreenshot({"--scene", "level4", "--autoplay", "--seed", "7", "--data-dir", data.string(),
                        "--window", "1280x720", "--frames", std::to_string(frames)},
                       dir / ("shot" + std::to_string(frames) + ".png"));
    EXPECT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_FALSE(shot.picture.Empty()) << shot.readError;
    return shot.picture;
  }

  fs::path dir;
};

TEST_F(LevelScreenshotTest, MidWavePictureShowsGoblinsOnTheLanesUnderTheHud) {
  const Picture first = Shoot(2);
  const Picture mid = Shoot(3000);  // 50 s in: the boss and a wave walk in
  ASSERT_FALSE(first.Empty() || mid.Empty());
  ASSERT_EQ(mid.Width(), 1280);
  ASSERT_EQ(mid.Height(), 720);

  // The lanes: the field right of the turret, between the top HUD strip and the bottom button strip.
  // Walking goblins change a good share of it against the empty field of the first frame.
  int changed = 0;
  int sampled = 0;
  for (int y = 150; y < 600; y += 4) {
    for (int x = 400; x < 1280; x += 4) {
      ++sampled;
      if (first.At(x, y) != mid.At(x, y)) ++changed;
    }
  }
  EXPECT_GT(changed, sampled / 100) << "no goblin on the lanes: " << changed << " of " << sampled;

  // The picture is a drawn scene, not a flat fill: the field, the turret, bars and buttons bring many
  // colours; the top and bottom strips (bars, counters, buttons) are not one colour either.
  std::set<Uint32> colours;
  for (int y = 0; y < 720; y += 8) {
    for (int x = 0; x < 1280; x += 8)
      colours.insert(mid.At(x, y));
  }
  EXPECT_GT(colours.size(), 200u);
  const auto stripColours = [&](int top, int bottom) {
    std::set<Uint32> strip;
    for (int y = top; y < bottom; y += 2) {
      for (int x = 0; x < 1280; x += 4)
        strip.insert(mid.At(x, y));
    }
    return strip.size();
  };
  EXPECT_GT(stripColours(0, 90), 20u) << "the top HUD strip";
  EXPECT_GT(stripColours(630, 720), 20u) << "the bottom button strip";
}

}  // namespace
}  // namespace lanekeep::test
