// The settings panel end to end: the built binary on the game's own assets, headless, driven by pointer
// events only (--input). In level 2 the pause button, then the pause panel's settings button open the panel
// over the paused level; its switches are stored at once (--print-settings) and still hold, markers and
// all, when the game is started again on the same data folder.
#include <gtest/gtest.h>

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

// Screen pixels of the 1280x720 headless window (y down) of the controls pressed.
constexpr const char* kPause = "1224 54";           // the level's pause button, top right
constexpr const char* kSettingsButton = "835 355";  // the gear on the pause panel
constexpr const char* kMusic = "480 370";           // the three switches in the settings board's wells
constexpr const char* kSound = "640 370";
constexpr const char* kVibrate = "800 370";
constexpr const char* kClose = "902 192";  // the board's close button, top right

class SettingsPanelTest : public ::testing::Test {
 protected:
  // A headless run of level 2 on the shared data folder, replaying taps at the given frames.
  ProcessResult Run(const std::vector<std::pair<int, std::string>>& taps, int frames,
                    const std::string& dump) {
    std::string input;
    for (const auto& [frame, where] : taps)
      input +=
          std::to_string(frame) + " down " + where + "\n" + std::to_string(frame + 1) + " up " + where + "\n";
    WriteFile(dir / (dump + ".txt"), input);
    return RunLanekeep(
        {"--headless", "--assets", kAssets.string(), "--data-dir", data.Path().string(), "--scene", "level2",
         "--frames", std::to_string(frames), "--input", (dir / (dump + ".txt")).string(), "--print-settings",
         "--dump", (dir / (dump + ".json")).string()},
        std::chrono::seconds(120));
  }
  json Dump(const std::string& name) const { return json::parse(ReadFile(dir / (name + ".json"))); }

  static std::map<std::string, int> Settings(const ProcessResult& run) {
    std::map<std::string, int> out;
    std::istringstream lines(run.out);
    std::string key;
    int value = 0;
    while (lines >> key >> value)
      out[key] = value;
    return out;
  }
  static json Object(const json& dump, const std::string& path) {
    for (const auto& scene : dump["scenes"]) {
      for (const auto& o : scene["objects"]) {
        if (o["path"] == path) return o;
      }
    }
    return nullptr;
  }
  static bool Active(const json& dump, const std::string& path) {
    const json o = Object(dump, path);
    return !o.is_null() && o["active"].get<bool>();
  }
  static bool Shown(const json& dump, const std::string& path) {
    const json o = Object(dump, path);
    return !o.is_null() && o["activeInHierarchy"].get<bool>();
  }
  static json Music(const json& dump) {
    const json audio = Object(dump, "/Audio");
    if (audio.is_null()) return nullptr;
    for (const auto& c : audio["components"]) {
      if (c["type"] == "MusicManager") return c;
    }
    return nullptr;
  }

  TempDir data;
  TempDir dir;
};

struct Switch {
  const char* key;
  const char* flag;
  const char* marker;
};
const Switch kSwitches[] = {{"musicsetting", "isMusicSetting", "/Audio/SettingsPanel/Board/Music/Off"},
                            {"soundsetting", "isSoundSetting", "/Audio/SettingsPanel/Board/Sound/Off"},
                            {"vibratesetting", "isVibrateSetting", "/Audio/SettingsPanel/Board/Vibrate/Off"}};

TEST_F(SettingsPanelTest, SwitchesTappedOverThePausedLevelAreStoredAndHoldAfterARestart) {
  // Pause, open the settings, switch all three off, close the panel: the pause panel is left.
  const ProcessResult first =
      Run({{30, kPause}, {90, kSettingsButton}, {120, kMusic}, {130, kSound}, {140, kVibrate}, {160, kClose}},
          200, "first");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto stored = Settings(first);
  for (const Switch& s : kSwitches)
    EXPECT_EQ(stored.count(s.key) ? stored.at(s.key) : -1, 1) << s.key;
  const json after = Dump("first");
  EXPECT_FALSE(Shown(after, "/Audio/SettingsPanel"));
  EXPECT_TRUE(Shown(after, "/Canvas/PausePanel")) << "closing the settings goes back to the pause panel";
  for (const Switch& s : kSwitches) {
    EXPECT_FALSE(Music(after)[s.flag].get<bool>()) << s.flag;
    EXPECT_TRUE(Active(after, s.marker)) << s.marker;
  }

  // A restart on the same data folder: the switches start off, their markers shown on the panel. Opening
  // the panel again and switching vibration back on stores it.
  const ProcessResult second = Run({{30, kPause}, {90, kSettingsButton}, {120, kVibrate}}, 150, "second");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const json again = Dump("second");
  EXPECT_TRUE(Shown(again, "/Audio/SettingsPanel"));
  EXPECT_FALSE(Music(again)["isMusicSetting"].get<bool>());
  EXPECT_FALSE(Music(again)["isSoundSetting"].get<bool>());
  EXPECT_TRUE(Shown(again, "/Audio/SettingsPanel/Board/Music/Off"));
  EXPECT_TRUE(Shown(again, "/Audio/SettingsPanel/Board/Sound/Off"));
  EXPECT_FALSE(Shown(again, "/Audio/SettingsPanel/Board/Vibrate/Off"));
  EXPECT_TRUE(Music(again)["isVibrateSetting"].get<bool>());
  const auto restored = Settings(second);
  EXPECT_EQ(restored.at("musicsetting"), 1);
  EXPECT_EQ(restored.at("soundsetting"), 1);
  EXPECT_EQ(restored.at("vibratesetting"), 0);
}

TEST_F(SettingsPanelTest, ATapOnTheFieldUnderTheOpenPanelFiresNothing) {
  // The panel's shade covers the field: a tap on it neither shoots nor closes the panel.
  const ProcessResult run = Run({{30, kPause}, {90, kSettingsButton}, {120, "300 600"}}, 150, "shade");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json dump = Dump("shade");
  EXPECT_TRUE(Shown(dump, "/Audio/SettingsPanel"));
  for (const Switch& s : kSwitches)
    EXPECT_FALSE(Active(dump, s.marker)) << s.marker;
  EXPECT_EQ(Settings(run).at("soundsetting"), 0);
}

}  // namespace
}  // namespace lanekeep::test
