// End-to-end runs of the real levels: the built binary on the game's own assets, from an empty data
// folder, played by the built-in player (--autoplay) or by nobody. The payout is checked against the coins
// the run itself earned, read from its dump, never against a fixed figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "RunFiles.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

// Frames of a whole level at 60 frames a second, with room to spare (the win comes at about 70 s on
// level 2, at 115 to 140 s on level 4).
constexpr int kLevel2Frames = 9000;
constexpr int kLevel4Frames = 12000;
constexpr int kIdleFrames = 6000;
constexpr int kFirstCompletionBonus = 100;

class LevelsTest : public ::testing::Test {
 protected:
  // A headless run of the game's assets with an empty data folder of its own; `extra` follows.
  ProcessResult Run(std::vector<std::string> extra, const std::string& dump = "dump.json") {
    std::vector<std::string> args =
        HeadlessGameArgs(data.Path(), {"--print-settings", "--dump", (dir / dump).string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunLanekeep(args, std::chrono::seconds(120));
  }
  RunDump Dump(const std::string& name = "dump.json") const { return RunDump::Read(dir / name); }

  // Autoplay of a level to its win; the win opens the level and pays twice the coins earned plus the
  // first-completion bonus.
  void ExpectAutoplayWins(const std::string& scene, int level, int frames) {
    const ProcessResult run = Run({"--autoplay", "--scene", scene, "--frames", std::to_string(frames)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json score = Dump().Component("ManagerScore");
    ASSERT_FALSE(score.is_null()) << "no level controller in " << scene;
    ASSERT_TRUE(score["iswin"].get<bool>())
        << "autoplay did not win " << scene << " in " << frames << " frames";
    const int earned = score["scoreTarget"].get<int>();
    EXPECT_GT(earned, 0);
    const PrintedSettings settings(run.out);
    EXPECT_EQ(settings.Find("openlevel"), level);
    EXPECT_EQ(settings.Find("coinsum"), 2 * earned + kFirstCompletionBonus);
  }

  TempDir data;
  TempDir dir;
};

TEST_F(LevelsTest, AutoplayWinsLevel2) {
  ExpectAutoplayWins("level2", 2, kLevel2Frames);
}

// Level 3 for a player who won levels 1 and 2 and bought the fire bottle in the shop (so its demonstration
// wave is dropped) and still has bombs: the spear runners come alone first, then among the club and axe
// goblins.
TEST_F(LevelsTest, AutoplayWinsLevel3ForAPlayerWhoOwnsTheFireBottle) {
  std::ofstream(data.Path() / "settings.json")
      << R"({"openlevel": 2, "bantay": 1, "boom": 1, "countboom": 3, "fire": 1, "countfire": 3})";
  ExpectAutoplayWins("level3", 3, kLevel2Frames);
}

// Seven waves, the shield, hat and musket goblins, and the boss walking in at 40 s: the shotgun alone
// wins it when the boss is shot down on its way.
TEST_F(LevelsTest, AutoplayWinsLevel4) {
  ExpectAutoplayWins("level4", 4, kLevel4Frames);
}

// Nobody plays: the goblins bring the house down, the revive offer counts down to 0 untaken, and the level
// is lost with the coins earned paid doubled and no level opened.
TEST_F(LevelsTest, AnIdleRunOfLevel2IsLostAfterTheReviveCountdown) {
  const ProcessResult run = Run({"--scene", "level2", "--frames", std::to_string(kIdleFrames)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const RunDump dump = Dump();
  const json score = dump.Component("ManagerScore");
  ASSERT_FALSE(score.is_null());
  EXPECT_TRUE(score["isload"].get<bool>()) << "the level has not ended";
  EXPECT_FALSE(score["iswin"].get<bool>());
  EXPECT_EQ(score["CountContinue"].get<float>(), 0.0f);
  // The countdown label, wherever the canvas puts it, ended on 0.
  const auto countdown = score["TextContinue"].get<std::string>();
  ASSERT_FALSE(dump.Object(countdown).is_null()) << countdown;
  EXPECT_EQ(dump.Text(countdown), "0") << "the countdown label";
  // The offer is gone and the end panel shows the loss, with the doubled coins as earned and no way on to
  // the next level.
  EXPECT_FALSE(dump.Shown("/Canvas/RevivePanel"));
  EXPECT_TRUE(dump.Shown("/Canvas/EndPanel/LoseBoard"));
  EXPECT_FALSE(dump.Shown("/Canvas/EndPanel/WinBoard"));
  EXPECT_FALSE(dump.Shown("/Canvas/EndPanel/Next"));
  const auto earned = score["Earned"].get<std::string>();
  const int doubled = 2 * score["scoreTarget"].get<int>();
  ASSERT_FALSE(dump.Object(earned).is_null()) << earned;
  EXPECT_TRUE(dump.Shown(earned));
  EXPECT_EQ(dump.Text(earned), std::to_string(doubled));
  const PrintedSettings settings(run.out);
  EXPECT_EQ(settings.Find("coinsum"), doubled);
  EXPECT_EQ(settings.Get("openlevel", 0), 0) << "no level opened";
}

struct SameSeedCase {
  const char* scene;
  int frames;
};
void PrintTo(const SameSeedCase& c, std::ostream* os) {
  *os << c.scene << ", " << c.frames << " frames";
}

class LevelsSameSeedTest : public LevelsTest, public ::testing::WithParamInterface<SameSeedCase> {};

// Level 4 adds the shield timers, the musket goblin's random stand points and shell targets, and the
// boss's delayed entry to what the seed must fix.
TEST_P(LevelsSameSeedTest, TheSameSeedAndAutoplayGiveTheSameDump) {
  const SameSeedCase& c = GetParam();
  for (const char* name : {"a.json", "b.json"}) {
    const ProcessResult run =
        Run({"--autoplay", "--scene", c.scene, "--seed", "7", "--frames", std::to_string(c.frames)}, name);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each run starts from an empty data folder, as the first did.
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path());
  }
  const std::string a = ReadFile(dir / "a.json");
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == ReadFile(dir / "b.json")) << "the two dumps differ";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsSameSeedTest,
                         ::testing::Values(SameSeedCase{"level2", kLevel2Frames},
                                           SameSeedCase{"level4", kLevel4Frames}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The player touches the game only through the input: its recorded events, replayed by nobody, play the
// same game to the same dump.
TEST_F(LevelsTest, AnAutoplayRecordingReplaysToTheSameDump) {
  const std::string recording = (dir / "autoplay.txt").string();
  const ProcessResult played = Run(
      {"--autoplay", "--scene", "level2", "--frames", std::to_string(kLevel2Frames), "--record", recording},
      "played.json");
  ASSERT_EQ(played.exitCode, 0) << played.err;
  ASSERT_TRUE(Dump("played.json").Component("ManagerScore")["iswin"].get<bool>());
  std::filesystem::remove_all(data.Path());
  std::filesystem::create_directories(data.Path());
  const ProcessResult replayed =
      Run({"--scene", "level2", "--frames", std::to_string(kLevel2Frames), "--input", recording},
          "replayed.json");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_TRUE(ReadFile(dir / "played.json") == ReadFile(dir / "replayed.json"))
      << "the replay played otherwise";
  EXPECT_EQ(played.out, replayed.out) << "the stored settings differ";
}

TEST_F(LevelsTest, AutoplayAndAReplayCannotShareThePointer) {
  WriteFile(dir / "input.txt", "1 down 640 360\n");
  const ProcessResult run = Run({"--autoplay", "--input", (dir / "input.txt").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.ErrLines().size(), 1u) << run.err;
}

TEST_F(LevelsTest, WithNoSceneNamedTheGameOpensTheMenu) {
  const ProcessResult run = Run({"--frames", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Dump().ActiveScene(), "StartGame");
}

}  // namespace
}  // namespace lanekeep::test
