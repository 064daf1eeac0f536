// What a file or a second copy of the game can do to a run: copies started together on one data folder,
// dump and record targets that are not regular files, special files given as input, and numbers on the
// command line beyond what their option holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RunFiles.h"

namespace lanekeep::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kLevel2Frames = 9000;
constexpr int kFirstCompletionBonus = 100;

// The coins a won level 2 earns under autoplay, from a run of its own: the level's coin target, as the
// dump shows it.
int EarnedOnLevel2(const TempDir& dir) {
  const fs::path data = dir / "reference";
  const fs::path dump = dir / "reference.json";
  const ProcessResult run =
      RunLanekeep(HeadlessGameArgs(data, {"--autoplay", "--scene", "level2", "--frames",
                                          std::to_string(kLevel2Frames), "--dump", dump.string()}),
                  std::chrono::seconds(180));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const json score = RunDump::Read(dump).Component("ManagerScore");
  if (score.is_null()) {
    ADD_FAILURE() << "no ManagerScore in the dump";
    return 0;
  }
  return score["scoreTarget"].get<int>();
}

TEST(DataFolderOwnerTest, SixCopiesAtOnceLeaveOneValidFileWithTheCoinsOfTheCopiesThatRan) {
  TempDir dir;
  const int earned = EarnedOnLevel2(dir);
  ASSERT_GT(earned, 0);
  const fs::path data = dir / "shared";
  std::vector<std::unique_ptr<ChildProcess>> copies;
  for (int i = 0; i < 6; ++i) {
    copies.push_back(std::make_unique<ChildProcess>(HeadlessGameArgs(
        data, {"--autoplay", "--scene", "level2", "--frames", std::to_string(kLevel2Frames)})));
  }
  int ran = 0;
  int refused = 0;
  for (auto& copy : copies) {
    const ProcessResult result = copy->Wait(std::chrono::seconds(300));
    if (result.exitCode == 0) {
      ++ran;
    } else {
      ASSERT_EQ(result.exitCode, 3) << result.err;
      ASSERT_EQ(result.ErrLines().size(), 1u) << result.err;
      EXPECT_NE(result.err.find("is in use by another copy of the game"), std::string::npos) << result.err;
      ++refused;
    }
  }
  EXPECT_GE(ran, 1);
  EXPECT_EQ(ran + refused, 6);
  // One valid file, nothing set aside as damaged, no temporary file left.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(data))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"lanekeep.lock", "settings.json"}));
  const json settings = json::parse(ReadFile(data / "settings.json"));
  // The first copy to win pays the first-completion bonus; every copy that ran pays twice its coins.
  EXPECT_EQ(settings["coinsum"].get<int>(), ran * 2 * earned + kFirstCompletionBonus);
  EXPECT_EQ(settings["openlevel"].get<int>(), 2);
}

TEST(DataFolderOwnerTest, ASecondCopyStopsAtOnceWithOneLineWhileTheFirstRuns) {
  TempDir dir;
  ChildProcess first(HeadlessGameArgs(dir.Path(), {"--scene", "level2", "--frames", "100000000", "--trace"}));
  // The lock file appears as the first copy takes the folder.
  for (int tries = 0; tries < 200 && !fs::exists(dir / "lanekeep.lock"); ++tries)
    usleep(50000);
  usleep(300000);
  const ProcessResult second =
      RunLanekeep(HeadlessGameArgs(dir.Path(), {"--scene", "level2", "--frames", "5", "--print-settings"}));
  EXPECT_EQ(second.exitCode, 3);
  ASSERT_EQ(second.ErrLines().size(), 1u) << second.err;
  EXPECT_NE(second.err.find(dir.Path().string()), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("writes nothing"), std::string::npos) << second.err;
  EXPECT_TRUE(second.out.empty());
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(std::chrono::seconds(60)).exitCode, 0);
}

TEST(SpecialFilesTest, DumpAndRecordOntoALinkAFifoOrADeviceAreRefusedAndLeftAlone) {
  TempDir dir;
  const NotRegularFiles targets(dir.Path(), ".json", false);
  for (const char* option : {"--dump", "--record"}) {
    for (const fs::path& target : targets.Paths()) {
      SCOPED_TRACE(std::string(option) + " " + target.string());
      const ProcessResult run = RunLanekeep(
          HeadlessGameArgs(dir / "data", {"--scene", "level2", "--frames", "2", option, target.string()}));
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    }
  }
  targets.ExpectLeftAlone();
}

TEST(SpecialFilesTest, DevZeroAndFifosAsInputAreRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  const struct {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"--scene", "level2", "--frames", "2", "--input", "/dev/zero"}, 2},
      {{"--scene", "level2", "--frames", "2", "--input", (dir / "fifo").string()}, 2},
      {{"--scene-file", "/dev/zero", "--frames", "2"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ProcessResult run = RunLanekeep(HeadlessGameArgs(dir / "data", c.args), std::chrono::seconds(30));
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  }
}

// A FIFO would block the read, a link to /dev/zero would read until memory runs out: both are refused at
// once, set aside untouched, and the game starts on a fresh file.
TEST(SpecialFilesTest, AFifoOrDevZeroAsTheSettingsFileIsSetAsideAndTheGameStarts) {
  const struct {
    const char* what;
    const char* reason;
  } cases[] = {{"fifo", "a FIFO, not a regular file"},
               {"/dev/zero", "a character device, not a regular file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir / "data");
    const fs::path file = dir / "data" / "settings.json";
    if (std::string(c.what) == "fifo")
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    else
      fs::create_symlink(c.what, file);
    const ProcessResult run = RunLanekeep(
        HeadlessGameArgs(dir / "data", {"--scene", "level2", "--frames", "2", "--print-settings"}),
        std::chrono::seconds(30));
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    const fs::path aside = dir / "data" / "settings.json.damaged";
    EXPECT_TRUE(std::string(c.what) == "fifo" ? fs::is_fifo(aside) : fs::is_symlink(aside));
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
  }
}

TEST(SpecialFilesTest, ADeeplyNestedSettingsFileIsSetAsideAndTheGameStarts) {
  TempDir dir;
  fs::create_directories(dir / "data");
  WriteFile(dir / "data" / "settings.json", std::string(200000, '['));
  const ProcessResult run =
      RunLanekeep(HeadlessGameArgs(dir / "data", {"--scene", "level2", "--frames", "2", "--print-settings"}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir / "data" / "settings.json.damaged"));
  for (const std::string& line : run.ErrLines())
    EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
  // Started again, the game reads its own clean file.
  const ProcessResult again =
      RunLanekeep(HeadlessGameArgs(dir / "data", {"--scene", "level2", "--frames", "2", "--print-settings"}));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.err.find("damaged"), std::string::npos) << again.err;
}

TEST(CommandLineNumbersTest, NumbersBeyondWhatTheOptionHoldsAreRefusedInOurWords) {
  const struct {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"--frames", "99999999999999999999"},
       "--frames: expected a whole number from 0 to 9223372036854775807"},
      {{"--frames", "9223372036854775808"},
       "--frames: expected a whole number from 0 to 9223372036854775807"},
      {{"--seed", "4294967296"}, "--seed: expected a whole number from 0 to 4294967295"},
      {{"--ad-fill-rate", "nan"}, "--ad-fill-rate: expected a number"},
      {{"--ad-load-delay", "nan"}, "--ad-load-delay: expected a number"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const ProcessResult run = RunLanekeep(HeadlessGameArgs(dir.Path(), c.args));
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
  }
  // The largest values still run.
  EXPECT_EQ(RunLanekeep(
                HeadlessGameArgs(dir.Path(), {"--scene", "level2", "--frames", "1", "--seed", "4294967295"}))
                .exitCode,
            0);
}

}  // namespace
}  // namespace lanekeep::test
