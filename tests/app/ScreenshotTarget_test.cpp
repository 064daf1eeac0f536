// `--screenshot FILE` writes only a regular file, as --dump and --record do: a symbolic link, a FIFO or a
// device at FILE is the user's and is left as it is (a FIFO with no reader would hold the run forever).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace lanekeep::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = LANEKEEP_ASSETS_DIR;

ProcessResult Screenshot(const fs::path& data, const fs::path& target) {
  return RunLanekeep({"--assets", kAssets.string(), "--data-dir", data.string(), "--scene", "level2",
                      "--window", "320x180", "--frames", "2", "--screenshot", target.string()},
                     std::chrono::seconds(60));
}

TEST(ScreenshotTargetTest, ALinkAFifoOrADeviceIsRefusedAndLeftAlone) {
  TempDir dir;
  WriteFile(dir / "target.txt", "keep me");
  fs::create_symlink(dir / "target.txt", dir / "link.png");
  ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0644), 0);
  fs::create_directory(dir / "folder.png");
  for (const fs::path& target :
       {dir / "link.png", dir / "fifo.png", dir / "folder.png", fs::path("/dev/null")}) {
    SCOPED_TRACE(target.string());
    const ProcessResult run = Screenshot(dir / "data", target);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot to " + target.string()), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_EQ(ReadFile(dir / "target.txt"), "keep me");
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.png"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(ScreenshotTargetTest, ANewOrRegularFileIsWritten) {
  TempDir dir;
  WriteFile(dir / "old.png", "not a picture yet");
  for (const fs::path& target : {dir / "new.png", dir / "old.png"}) {
    SCOPED_TRACE(target.string());
    const ProcessResult run = Screenshot(dir / "data", target);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(target).substr(1, 3), "PNG");
  }
}

}  // namespace
}  // namespace lanekeep::test
