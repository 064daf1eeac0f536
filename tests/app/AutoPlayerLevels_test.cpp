// The levels whose first wave introduces a new kind, won by the built-in player from an empty data folder:
// it has to shoot the intro targets (level 1), open the wave's gift and tap its unlock icon, or the level
// stalls. The built binary on the game's own assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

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

std::map<std::string, int> SettingsOf(const std::string& out) {
  std::map<std::string, int> settings;
  std::istringstream lines(out);
  std::string key;
  int value = 0;
  while (lines >> key >> value)
    settings[key] = value;
  return settings;
}

// The first component of `type` in the active scene of the dump.
json ComponentOf(const json& dump, const std::string& type) {
  for (const auto& scene : dump["scenes"]) {
    if (scene["name"] != dump["activeScene"]) continue;
    for (const auto& o : scene["objects"]) {
      for (const auto& c : o["components"]) {
        if (c["type"] == type) return c;
      }
    }
  }
  return nullptr;
}

TEST_P(AutoPlayerLevelsTest, AutoplayWinsFromAnEmptyFolderAndTheGiftUnlocksItsKind) {
  TempDir data;
  TempDir dir;
  const std::filesystem::path dumpFile = dir.Path() / "dump.json";
  const ProcessResult run =
      RunLanekeep({"--headless", "--assets", LANEKEEP_ASSETS_DIR, "--data-dir", data.Path().string(),
                   "--autoplay", "--scene", GetParam().scene, "--frames", std::to_string(kFrames),
                   "--print-settings", "--dump", dumpFile.string()},
                  std::chrono::seconds(120));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json dump = json::parse(ReadFile(dumpFile));
  const json score = ComponentOf(dump, "ManagerScore");
  ASSERT_FALSE(score.is_null());
  ASSERT_TRUE(score["iswin"].get<bool>()) << "autoplay did not win " << GetParam().scene;
  const json spawner = ComponentOf(dump, "ManagerEmnemy");
  ASSERT_FALSE(spawner.is_null());
  EXPECT_EQ(spawner["countObj"].get<int>(), GetParam().level == 1 ? 0 : 3) << "intro targets";

  const auto settings = SettingsOf(run.out);
  const auto read = [&](const char* key) { return settings.count(key) ? settings.at(key) : -1; };
  EXPECT_EQ(read("openlevel"), GetParam().level);
  EXPECT_EQ(read(GetParam().unlockKey), 1);
  // Every coin earned, dropped coins collected included, is in the score the win paid out doubled.
  EXPECT_EQ(read("coinsum"), 2 * score["scoreTarget"].get<int>() + kFirstCompletionBonus);
}

INSTANTIATE_TEST_SUITE_P(GiftLevels, AutoPlayerLevelsTest,
                         ::testing::Values(GiftLevel{"level1", 1, "boom"}, GiftLevel{"level3", 3, "fire"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace lanekeep::test
