// `--screenshot FILE` writes only a regular file, as --dump and --record do: a symbolic link, a FIFO or a
// device at FILE is the user's and is left as it is (a FIFO with no reader would hold the run forever).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RunFiles.h"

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
  const NotRegularFiles targets(dir.Path(), ".png", true);
  for (const fs::path& target : targets.Paths()) {
    SCOPED_TRACE(target.string());
    const ProcessResult run = Screenshot(dir / "data", target);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot to " + target.string()), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
  targets.ExpectLeftAlone();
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
