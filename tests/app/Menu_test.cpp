// The menu scene end to end: whole runs of the lanekeep binary with no window on the game's own assets,
// driven through pointer events only (--input files of taps, or the autoplayer), read through --dump and
// --print-settings.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

const std::filesystem::path kAssets = LANEKEEP_ASSETS_DIR;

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
    std::vector<std::string> args = {
        "--headless",         "--assets",         kAssets.string(), "--data-dir",
        data.Path().string(), "--print-settings", "--dump",         (dir / "dump.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunLanekeep(args, std::chrono::seconds(180));
  }
  // An input file of taps, each a press and a release one frame later.
  std::string Taps(const std::vector<std::pair<int, std::string>>& taps) {
    std::ostringstream text;
    for (const auto& [frame, at] : taps)
      text << frame << " down " << at << "\n" << frame + 1 << " up " << at << "\n";
    const std::filesystem::path file = dir / ("taps" + std::to_string(inputs_++) + ".txt");
    WriteFile(file, text.str());
    return file.string();
  }
  void Seed(const std::string& settingsJson) { WriteFile(data.Path() / "settings.json", settingsJson); }
  static std::map<std::string, int> Settings(const ProcessResult& run) {
    std::map<std::string, int> out;
    // Only the "key value" lines: a traced run prints its trace lines on the same output.
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string key, rest;
      int value = 0;
      if (words >> key >> value && !(words >> rest) && key.front() != '[') out[key] = value;
    }
    return out;
  }
  json Dump() const { return json::parse(ReadFile(dir / "dump.json")); }
  // The dumped object at `path` of the active scene (or the kept one), or null.
  json Object(const std::string& path) const {
    const json dump = Dump();
    for (const auto& s : dump["scenes"]) {
      for (const auto& o : s["objects"]) {
        if (o["path"] == path) return o;
      }
    }
    return nullptr;
  }
  static std::string TextOf(const json& object) {
    for (const auto& c : object["components"]) {
      if (c["type"] == "UiText") return c.value("text", std::string());
    }
    return {};
  }

  TempDir data;
  TempDir dir;
  int inputs_ = 0;
};

TEST_F(MenuTest, FromAnEmptyDataFolderTheMenuOpensOnTheStartPanelWithThreeThousandCoins) {
  const ProcessResult run = Run({"--frames", "10"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Settings(run).at("coinsum"), 3000);
  EXPECT_EQ(Dump()["activeScene"], "StartGame");
  EXPECT_EQ(Object("/Menu/MenuCanvas/StartPanel")["activeInHierarchy"], true);
  EXPECT_EQ(Object("/Menu/MenuCanvas/MapPanel")["activeInHierarchy"], false);
  EXPECT_EQ(TextOf(Object("/Menu/MenuCanvas/Coins/CoinSumMenu")), "3000");
}

TEST_F(MenuTest, TheUziBoughtInTheShopShowsItsButtonInLevel2OpenedFromTheMap) {
  Seed(R"({"openlevel": 1})");
  const ProcessResult run =
      Run({"--frames", "300", "--input",
           Taps({{5, kTapShop}, {30, kTapUziUnlock}, {50, kTapShopToMap}, {80, kTapLevel2}})});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto settings = Settings(run);
  EXPECT_EQ(settings.at("uziunlock"), 1);
  EXPECT_LT(settings.at("coinsum"), 3000);
  EXPECT_EQ(Dump()["activeScene"], "level2");
  const json uzi = Object("/Canvas/Weapons/Uzi");
  ASSERT_FALSE(uzi.is_null());
  EXPECT_EQ(uzi["activeInHierarchy"], true);
}

TEST_F(MenuTest, SoundSwitchedOffInTheSettingsPanelStaysOffAfterARestart) {
  const ProcessResult first =
      Run({"--frames", "60", "--input", Taps({{5, kTapSettings}, {30, kTapSoundSwitch}})});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Settings(first).at("soundsetting"), 1);
  const ProcessResult again = Run({"--frames", "10"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(Settings(again).at("soundsetting"), 1);
  EXPECT_EQ(Object("/Audio/SettingsPanel/Board/Sound/Off")["active"], true);
}

TEST_F(MenuTest, AutoplayFromTheMenuPlaysTheNextLevelAndComesBackToTheMap) {
  Seed(R"({"openlevel": 1})");
  const ProcessResult run = Run({"--autoplay", "--frames", "9000", "--trace"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto settings = Settings(run);
  EXPECT_GE(settings.at("openlevel"), 2) << "level 2 was won";
  EXPECT_GT(settings.at("coinsum"), 3000);
  // Menu, level 2, back to the menu, then on to the next level when it exists (or staying on the map).
  const std::size_t level2 = run.out.find("load scene level2 ");
  ASSERT_NE(level2, std::string::npos) << "level 2 never opened";
  const std::size_t back = run.out.find("load scene StartGame ", level2);
  ASSERT_NE(back, std::string::npos) << "the menu never came back after level 2";
  const std::string now = Dump()["activeScene"];
  if (now == "StartGame") {
    EXPECT_EQ(Object("/Menu/MenuCanvas/MapPanel")["activeInHierarchy"], true);
  } else {
    EXPECT_NE(run.out.find("load scene " + now + " ", back), std::string::npos)
        << now << " was not opened from the map";
  }
}

TEST_F(MenuTest, HomeFromThePausePanelShowsTheStartPanel) {
  const ProcessResult run =
      Run({"--scene", "level2", "--frames", "400", "--input", Taps({{60, kTapPause}, {150, kTapPauseHome}})});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Dump()["activeScene"], "StartGame");
  EXPECT_EQ(Object("/Menu/MenuCanvas/StartPanel")["activeInHierarchy"], true);
  EXPECT_EQ(Object("/Menu/MenuCanvas/MapPanel")["activeInHierarchy"], false);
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
  ASSERT_EQ(Settings(won).at("openlevel"), 2) << "the built-in player did not win level 2";
  // The last frame with an event is the player's last tap; Next comes ten seconds later.
  int last = 0;
  std::istringstream lines(ReadFile(recording));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') last = std::max(last, std::stoi(line));
  }
  const int next = last + 600;
  WriteFile(recording, ReadFile(recording) + std::to_string(next) + " down " + kTapNext + "\n" +
                           std::to_string(next + 1) + " up " + kTapNext + "\n");
  Seed(kSeed);
  const ProcessResult replay = Run({"--scene", "level2", "--input", recording.string(), "--ad-fill-rate", "0",
                                    "--frames", std::to_string(next + 300)});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(Settings(replay).at("openlevel"), 2);
  EXPECT_EQ(Dump()["activeScene"], "level3");
}

}  // namespace
}  // namespace lanekeep::test
