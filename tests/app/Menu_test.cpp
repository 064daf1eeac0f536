// The menu scene end to end: whole runs of the lanekeep binary with no window on the game's own assets,
// driven through pointer events only (--input files of taps, or the autoplayer), read through --dump and
// --print-settings.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "RunFiles.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

// Screen points of the menu's controls at the 1280x720 reference (the headless screen's size).
constexpr const char* kTapShop = "280 610";         // start panel: Shop
constexpr const char* kTapSettings = "80 640";      // start panel: settings
constexpr const char* kTapUziUnlock = "640 550";    // shop, weapons tab: the Uzi's unlock price
constexpr const char* kTapShopToMap = "200 70";     // shop: to the level map
constexpr const char* kTapLevel2 = "640 276";       // map opened with level 1 won: the stone of level 2
constexpr const char* kTapSoundSwitch = "640 370";  // settings panel: sound effects
constexpr const char* kTapPause = "1222 52";        // a level: the pause button
constexpr const char* kTapPauseHome = "445 352";    // the pause panel: home (the start panel)
constexpr const char* kTapNext = "850 507";         // the end panel of a win: next level

class MenuTest : public ::testing::Test {
 protected:
  ProcessResult Run(std::vector<std::string> extra) {
    std::vector<std::string> args =
        HeadlessGameArgs(data.Path(), {"--print-settings", "--dump", (dir / "dump.json").string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunLanekeep(args, std::chrono::seconds(180));
  }
  // An input file of taps, each a press and a release one frame later.
  std::string Input(const Taps& taps) {
    const std::filesystem::path file = dir / ("taps" + std::to_string(inputs_++) + ".txt");
    WriteFile(file, TapLines(taps));
    return file.string();
  }
  void Seed(const std::string& settingsJson) { WriteFile(data.Path() / "settings.json", settingsJson); }
  RunDump Dump() const { return RunDump::Read(dir / "dump.json"); }
  // The menu is up on its start panel, the map closed.
  static void ExpectTheStartPanel(const RunDump& dump) {
    EXPECT_EQ(dump.ActiveScene(), "StartGame");
    EXPECT_TRUE(dump.Shown("/Menu/MenuCanvas/StartPanel"));
    EXPECT_FALSE(dump.Shown("/Menu/MenuCanvas/MapPanel"));
  }

  TempDir data;
  TempDir dir;
  int inputs_ = 0;
};

TEST_F(MenuTest, FromAnEmptyDataFolderTheMenuOpensOnTheStartPanelWithThreeThousandCoins) {
  const ProcessResult run = Run({"--frames", "10"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(PrintedSettings(run.out).Find("coinsum"), 3000);
  const RunDump dump = Dump();
  ExpectTheStartPanel(dump);
  EXPECT_EQ(dump.Text("/Menu/MenuCanvas/Coins/CoinSumMenu"), "3000");
}

TEST_F(MenuTest, TheUziBoughtInTheShopShowsItsButtonInLevel2OpenedFromTheMap) {
  Seed(R"({"openlevel": 1})");
  const ProcessResult run =
      Run({"--frames", "300", "--input",
           Input({{5, kTapShop}, {30, kTapUziUnlock}, {50, kTapShopToMap}, {80, kTapLevel2}})});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const PrintedSettings settings(run.out);
  EXPECT_EQ(settings.Find("uziunlock"), 1);
  EXPECT_LT(settings.Get("coinsum", 3000), 3000);
  const RunDump dump = Dump();
  EXPECT_EQ(dump.ActiveScene(), "level2");
  ASSERT_FALSE(dump.Object("/Canvas/Weapons/Uzi").is_null());
  EXPECT_TRUE(dump.Shown("/Canvas/Weapons/Uzi"));
}

TEST_F(MenuTest, SoundSwitchedOffInTheSettingsPanelStaysOffAfterARestart) {
  const ProcessResult first =
      Run({"--frames", "60", "--input", Input({{5, kTapSettings}, {30, kTapSoundSwitch}})});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(PrintedSettings(first.out).Find("soundsetting"), 1);
  const ProcessResult again = Run({"--frames", "10"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(PrintedSettings(again.out).Find("soundsetting"), 1);
  EXPECT_TRUE(Dump().Active("/Audio/SettingsPanel/Board/Sound/Off"));
}

TEST_F(MenuTest, AutoplayFromTheMenuPlaysTheNextLevelAndComesBackToTheMap) {
  Seed(R"({"openlevel": 1})");
  const ProcessResult run = Run({"--autoplay", "--frames", "9000", "--trace"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const PrintedSettings settings(run.out);
  EXPECT_GE(settings.Get("openlevel", 0), 2) << "level 2 was won";
  EXPECT_GT(settings.Get("coinsum", 0), 3000);
  // Menu, level 2, back to the menu, then on to the next level when it exists (or staying on the map).
  const std::size_t level2 = run.out.find("load scene level2 ");
  ASSERT_NE(level2, std::string::npos) << "level 2 never opened";
  const std::size_t back = run.out.find("load scene StartGame ", level2);
  ASSERT_NE(back, std::string::npos) << "the menu never came back after level 2";
  const RunDump dump = Dump();
  const std::string now = dump.ActiveScene();
  if (now == "StartGame") {
    EXPECT_TRUE(dump.Shown("/Menu/MenuCanvas/MapPanel"));
  } else {
    EXPECT_NE(run.out.find("load scene " + now + " ", back), std::string::npos)
        << now << " was not opened from the map";
  }
}

TEST_F(MenuTest, HomeFromThePausePanelShowsTheStartPanel) {
  const ProcessResult run = Run(
      {"--scene", "level2", "--frames", "400", "--input", Input({{60, kTapPause}, {150, kTapPauseHome}})});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectTheStartPanel(Dump());
}

// A won level and the end panel's Next, all through the pointer: the built-in player's game is recorded,
// a tap on Next is added after its payout, and the replay of both opens the next level.
TEST_F(MenuTest, WinningALevelAndPressingNextOpensTheNextLevel) {
  constexpr const char* kSeed = R"({"openlevel": 1})";
  Seed(kSeed);
  const std::filesystem::path recording = dir / "won.txt";
  const ProcessResult won = Run({"--scene", "level2", "--autoplay", "--ad-fill-rate", "0", "--frames", "9000",
                                 "--record", recording.string()});
  ASSERT_EQ(won.exitCode, 0) << won.err;
  ASSERT_EQ(PrintedSettings(won.out).Find("openlevel"), 2) << "the built-in player did not win level 2";
  // The last frame with an event is the player's last tap; Next comes ten seconds later.
  int last = 0;
  std::istringstream lines(ReadFile(recording));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') last = std::max(last, std::stoi(line));
  }
  const int next = last + 600;
  WriteFile(recording, ReadFile(recording) + TapLines({{next, kTapNext}}));
  Seed(kSeed);
  const ProcessResult replay = Run({"--scene", "level2", "--input", recording.string(), "--ad-fill-rate", "0",
                                    "--frames", std::to_string(next + 300)});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(PrintedSettings(replay.out).Find("openlevel"), 2);
  EXPECT_EQ(Dump().ActiveScene(), "level3");
}

}  // namespace
}  // namespace lanekeep::test
