// `lanekeep --assets DIR` draws DIR's art: a picture in DIR/art is drawn instead of the build's, a sprite of
// DIR's manifest without a picture there is drawn from the build with one line saying so, and a picture
// found nowhere is one line while the game goes on. Whole runs, offscreen, read back from the screenshot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Screenshot.h"

namespace lanekeep::test {
namespace {

namespace fs = std::filesystem;

constexpr Uint32 kGrey = 0x808080;
constexpr Uint32 kRed = 0xff0000;

struct Shot {
  int exitCode = -1;
  Uint32 centre = 0;
  std::string err;
};

class AssetsArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lanekeep_assets_art_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "art");
    WriteScene();
  }
  // A grey field and one big sprite of `image` over its centre.
  void WriteScene() {
    std::ofstream(dir / "scenes" / "pic.json") << R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": [0.5, 0.5, 0.5, 1]}]},
        {"name": "Picture", "scale": [6, 6, 1], "components": [{"type": "Sprite", "image": ")" +
                                                      image + R"("}]}]})";
  }
  void TearDown() override { fs::remove_all(dir); }

  void WriteManifest() {
    std::ofstream(dir / "art" / "art.json")
        << R"({"pixelsPerUnit": 144, "sprites": [{"name": ")" + image +
               R"(", "svg": "picture.svg", "width": 128, "height": 128, "pivot": [0.5, 0.5]}]})";
  }

  void WriteRedPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (dir / "art" / (image + ".png")).string().c_str()), 0);
    SDL_FreeSurface(surface);
  }

  // The screenshot of the scene drawn from the folder's assets, and the colour at its centre.
  Shot Run() {
    const Screenshot shot = TakeScreenshot({"--assets", dir.string(), "--scene", "pic", "--data-dir",
                                            (dir / "data").string(), "--window", "400x225", "--frames", "2"},
                                           dir / "shot.png");
    Shot out;
    out.exitCode = shot.exitCode;
    out.err = shot.err;
    if (!shot.picture.Empty()) out.centre = shot.picture.At(200, 112);
    return out;
  }

  // A sprite the build rasterises.
  std::string image = "coin_icon";
  fs::path dir;
};

TEST_F(AssetsArtTest, APictureOfTheFolderIsDrawnInsteadOfTheBuilds) {
  WriteManifest();
  WriteRedPicture();
  const Shot shot = Run();
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_EQ(shot.centre, kRed);
  EXPECT_EQ(shot.err.find("art:"), std::string::npos) << shot.err;
}

TEST_F(AssetsArtTest, ASpriteWithoutAPictureInTheFolderIsTheBuildsWithOneLine) {
  WriteManifest();
  const Shot shot = Run();
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_NE(shot.centre, kRed);
  EXPECT_NE(shot.centre, kGrey) << "the build's coin is drawn";
  const std::string line = "art: 1 of the 1 sprites of " + (dir / "art" / "art.json").string() +
                           " has no picture in " + (dir / "art").string() + " (the first: coin_icon.png)";
  EXPECT_NE(shot.err.find(line), std::string::npos) << shot.err;
  EXPECT_EQ(shot.err.find("art:"), shot.err.rfind("art:")) << "one line: " << shot.err;
}

TEST_F(AssetsArtTest, APictureFoundNowhereIsOneLineAndTheGameGoesOn) {
  image = "no_such_sprite";
  WriteScene();
  WriteManifest();
  const Shot shot = Run();
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_EQ(shot.centre, kGrey) << "nothing drawn over the field";
  const std::string line =
      "image \"no_such_sprite\": cannot read " + (dir / "art" / "no_such_sprite.png").string() + " (nor " +
      (fs::path(LANEKEEP_SDL_ART_DIR) / "no_such_sprite.png").string() + "); it is not drawn";
  EXPECT_NE(shot.err.find(line), std::string::npos) << shot.err;
}

// The folder's own SVG, rasterised beside its manifest by scripts/art.sh, is what the run draws.
TEST_F(AssetsArtTest, TheArtScriptRasterisesTheFoldersSvgsForTheRun) {
  WriteManifest();
  std::ofstream(dir / "art" / "picture.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" )"
         R"(fill="#ff0000"/></svg>)";
  const fs::path script = fs::path(LANEKEEP_FIXTURES_DIR).parent_path().parent_path() / "scripts" / "art.sh";
  const std::string command = "'" + script.string() + "' '" + dir.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "art" / "coin_icon.png"));
  const Shot shot = Run();
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_EQ(shot.centre, kRed);
}

}  // namespace
}  // namespace lanekeep::test
