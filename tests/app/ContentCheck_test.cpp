// `lanekeep --check-content` as a level designer runs it: one line per problem on standard output and exit
// status 1, nothing and 0 for sound content, 2 when combined with a run's options.
#include <gtest/gtest.h>

#include "ChildProcess.h"

namespace lanekeep::test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-content";

TEST(ContentCheckTest, CleanFolderPrintsNothingAndExitsZero) {
  TempDir data;
  const ProcessResult run = RunLanekeep(
      {"--check-content", "--assets", (kContent / "clean").string(), "--data-dir", data.Path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The check stores nothing in the data folder.
  EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

TEST(ContentCheckTest, ProblemsOfEveryScenePrintOneLineEachAndExitOne) {
  TempDir data;
  const ProcessResult run = RunLanekeep(
      {"--check-content", "--assets", (kContent / "broken").string(), "--data-dir", data.Path().string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(
      run.out,
      "level5: /Manager: PointTarget: expected 5 lane targets, found 4\n"
      "level5: /Enemies/Wave2/Goblin: name: \"Goblin\" carries no type number (a number after the first "
      "six characters, as in \"Goblin3\")\n"
      // Level 5 is a UFO level, and this one has no arrival UFO.
      "level5: /: UfoSetShot: a UFO level needs exactly one arrival UFO, found 0; its waves wait for it\n"
      // The loader's own line for data it refuses, after the scene's name.
      "level6: scenes/level6.json: /Manager: ManagerEmnemy.BanSungObj: no object at \"/Rows/Nowhere\"\n");
}

TEST(ContentCheckTest, EmptyCatalogIsAnError) {
  TempDir assets;
  const ProcessResult run = RunLanekeep({"--check-content", "--assets", assets.Path().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("no scenes were found"), std::string::npos) << run.err;
}

TEST(ContentCheckTest, CannotBeCombinedWithARunsOptions) {
  for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
           {"--scene", "level5"}, {"--scene-file", "level5.json"}, {"--frames", "3"}, {"--dump", "d.json"}}) {
    std::vector<std::string> args = {"--check-content", "--assets", (kContent / "broken").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult run = RunLanekeep(args);
    EXPECT_EQ(run.exitCode, 2) << extra[0];
    EXPECT_EQ(run.out, "") << extra[0];
    EXPECT_NE(run.err.find(extra[0]), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace lanekeep::test
