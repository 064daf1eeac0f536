// The levels whose first wave introduces a new kind, won by the built-in player from an empty data folder:
// it has to shoot the intro targets (level 1), open the wave's gift and tap its unlock icon, or the level
// stalls. The built binary on the game's own assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "RunFiles.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

// 150 s at 60 frames a second; the wins come at about 70 s.
constexpr int kFrames = 9000;
constexpr int kFirstCompletionBonus = 100;

struct GiftLevel {
  const char* scene;
  int level;
  const char* unlockKey;  // set to 1 for good when the gift opens
};

void PrintTo(const GiftLevel& c, std::ostream* os) {
  *os << c.scene;
}

class AutoPlayerLevelsTest : public ::testing::TestWithParam<GiftLevel> {};

TEST_P(AutoPlayerLevelsTest, AutoplayWinsFromAnEmptyFolderAndTheGiftUnlocksItsKind) {
  TempDir data;
  TempDir dir;
  const std::filesystem::path dumpFile = dir.Path() / "dump.json";
  const ProcessResult run =
      RunLanekeep(HeadlessGameArgs(data.Path(), {"--autoplay", "--scene", GetParam().scene, "--frames",
                                                 std::to_string(kFrames), "--print-settings", "--dump",
                                                 dumpFile.string()}),
                  std::chrono::seconds(120));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const RunDump dump = RunDump::Read(dumpFile);
  const json score = dump.Component("ManagerScore");
  ASSERT_FALSE(score.is_null());
  ASSERT_TRUE(score["iswin"].get<bool>()) << "autoplay did not win " << GetParam().scene;
  const json spawner = dump.Component("ManagerEmnemy");
  ASSERT_FALSE(spawner.is_null());
  EXPECT_EQ(spawner["countObj"].get<int>(), GetParam().level == 1 ? 0 : 3) << "intro targets";

  const PrintedSettings settings(run.out);
  EXPECT_EQ(settings.Find("openlevel"), GetParam().level);
  EXPECT_EQ(settings.Find(GetParam().unlockKey), 1);
  // Every coin earned, dropped coins collected included, is in the score the win paid out doubled.
  EXPECT_EQ(settings.Find("coinsum"), 2 * score["scoreTarget"].get<int>() + kFirstCompletionBonus);
}

INSTANTIATE_TEST_SUITE_P(GiftLevels, AutoPlayerLevelsTest,
                         ::testing::Values(GiftLevel{"level1", 1, "boom"}, GiftLevel{"level3", 3, "fire"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace lanekeep::test
