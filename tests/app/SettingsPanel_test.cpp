// The settings panel end to end: the built binary on the game's own assets, headless, driven by pointer
// events only (--input). In level 2 the pause button, then the pause panel's settings button open the panel
// over the paused level; its switches are stored at once (--print-settings) and still hold, markers and
// all, when the game is started again on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "RunFiles.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

// Screen pixels of the 1280x720 headless window (y down) of the controls pressed.
constexpr const char* kPause = "1224 54";           // the level's pause button, top right
constexpr const char* kSettingsButton = "835 355";  // the gear on the pause panel
constexpr const char* kMusic = "480 370";           // the three switches in the settings board's wells
constexpr const char* kSound = "640 370";
constexpr const char* kVibrate = "800 370";
constexpr const char* kClose = "902 192";  // the board's close button, top right

class SettingsPanelTest : public ::testing::Test {
 protected:
  // A headless run of level 2 on the shared data folder, replaying taps at the given frames; its input and
  // its dump are named after `name`.
  ProcessResult Run(const Taps& taps, int frames, const std::string& name) {
    const std::filesystem::path input = dir / (name + ".txt");
    WriteFile(input, TapLines(taps));
    return RunLanekeep(HeadlessGameArgs(data.Path(), {"--scene", "level2", "--frames", std::to_string(frames),
                                                      "--input", input.string(), "--print-settings", "--dump",
                                                      (dir / (name + ".json")).string()}),
                       std::chrono::seconds(120));
  }
  RunDump Dump(const std::string& name) const { return RunDump::Read(dir / (name + ".json")); }
  // The music manager on the kept "/Audio" object, which holds the three switches' flags.
  static json Music(const RunDump& dump) { return dump.ComponentOn("/Audio", "MusicManager"); }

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
  const PrintedSettings stored(first.out);
  for (const Switch& s : kSwitches)
    EXPECT_EQ(stored.Find(s.key), 1) << s.key;
  const RunDump after = Dump("first");
  EXPECT_FALSE(after.Shown("/Audio/SettingsPanel"));
  EXPECT_TRUE(after.Shown("/Canvas/PausePanel")) << "closing the settings goes back to the pause panel";
  for (const Switch& s : kSwitches) {
    EXPECT_FALSE(Music(after)[s.flag].get<bool>()) << s.flag;
    EXPECT_TRUE(after.Active(s.marker)) << s.marker;
  }

  // A restart on the same data folder: the switches start off, their markers shown on the panel. Opening
  // the panel again and switching vibration back on stores it.
  const ProcessResult second = Run({{30, kPause}, {90, kSettingsButton}, {120, kVibrate}}, 150, "second");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const RunDump again = Dump("second");
  EXPECT_TRUE(again.Shown("/Audio/SettingsPanel"));
  EXPECT_FALSE(Music(again)["isMusicSetting"].get<bool>());
  EXPECT_FALSE(Music(again)["isSoundSetting"].get<bool>());
  EXPECT_TRUE(again.Shown("/Audio/SettingsPanel/Board/Music/Off"));
  EXPECT_TRUE(again.Shown("/Audio/SettingsPanel/Board/Sound/Off"));
  EXPECT_FALSE(again.Shown("/Audio/SettingsPanel/Board/Vibrate/Off"));
  EXPECT_TRUE(Music(again)["isVibrateSetting"].get<bool>());
  const PrintedSettings restored(second.out);
  EXPECT_EQ(restored.Find("musicsetting"), 1);
  EXPECT_EQ(restored.Find("soundsetting"), 1);
  EXPECT_EQ(restored.Find("vibratesetting"), 0);
}

TEST_F(SettingsPanelTest, ATapOnTheFieldUnderTheOpenPanelFiresNothing) {
  // The panel's shade covers the field: a tap on it neither shoots nor closes the panel.
  const ProcessResult run = Run({{30, kPause}, {90, kSettingsButton}, {120, "300 600"}}, 150, "shade");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const RunDump dump = Dump("shade");
  EXPECT_TRUE(dump.Shown("/Audio/SettingsPanel"));
  for (const Switch& s : kSwitches)
    EXPECT_FALSE(dump.Active(s.marker)) << s.marker;
  EXPECT_EQ(PrintedSettings(run.out).Find("soundsetting"), 0);
}

}  // namespace
}  // namespace lanekeep::test
