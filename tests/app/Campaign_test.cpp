// The whole campaign end to end: the built binary plays each of the thirty levels with the built-in player
// (--autoplay), one seed, from a data folder prepared as the player of the designer's profile
// (tools/content/player-by-level.json) holds it on reaching that level, and wins it: the level opens the
// next one and pays. A level the autoplayer cannot win from there is too hard for the curve.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "RunFiles.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

const std::filesystem::path kAssets = LANEKEEP_ASSETS_DIR;
const std::filesystem::path kProfile = kAssets.parent_path() / "tools" / "content" / "player-by-level.json";
// Four minutes and a half at 60 frames a second: no level lasts longer than four.
constexpr int kFrames = 60 * 270;
constexpr int kSeed = 1;

// The stored settings of the profile on reaching `level`: every entry up to it laid over the one before.
json ProfileAt(int level) {
  const json table = json::parse(std::ifstream(kProfile));
  json settings = json::object();
  for (int n = 1; n <= level; ++n) {
    const std::string key = std::to_string(n);
    if (table["levels"].contains(key)) settings.update(table["levels"][key]);
  }
  return settings;
}

class CampaignTest : public ::testing::TestWithParam<int> {};

TEST_P(CampaignTest, AutoplayWinsTheLevelFromThePlayersStockByThen) {
  const int level = GetParam();
  TempDir data;
  TempDir dir;
  const json start = ProfileAt(level);
  WriteFile(data.Path() / "settings.json", start.dump());
  const std::string scene = "level" + std::to_string(level);
  const ProcessResult run = RunLanekeep(
      {"--headless", "--assets", kAssets.string(), "--data-dir", data.Path().string(), "--autoplay",
       "--scene", scene, "--seed", std::to_string(kSeed), "--frames", std::to_string(kFrames),
       "--print-settings", "--trace", "--dump", (dir.Path() / "dump.json").string()},
      std::chrono::seconds(240));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // A level run ends with the level as the active scene.
  const RunDump dump = RunDump::Read(dir.Path() / "dump.json");
  ASSERT_EQ(dump.ActiveScene(), scene);
  const json score = dump.Component("ManagerScore");
  ASSERT_FALSE(score.is_null()) << "no level controller in " << scene;
  ASSERT_TRUE(score["iswin"].get<bool>()) << "autoplay did not win " << scene << " from " << start.dump();
  // The designer's promise: never more than one revive (each offer the level makes is a house that fell).
  int offers = 0;
  std::istringstream trace(run.out);
  for (std::string line; std::getline(trace, line);)
    offers += line.ends_with("anim state offer on /Canvas");
  EXPECT_LE(offers, 1) << scene << ": the house fell " << offers << " times";
  const PrintedSettings settings(run.out);
  EXPECT_EQ(settings.Find("openlevel"), level);
  // The win pays twice the coins earned on top of what was there, less at most one revive bought on the
  // way (800 coins).
  const int earned = score["scoreTarget"].get<int>();
  EXPECT_GT(earned, 0);
  const int before = start.value("coinsum", 0);
  const int after = settings.Get("coinsum", -1);
  EXPECT_GE(after, before + 2 * earned - 800)
      << scene << ": " << before << " coins before, " << earned << " earned, " << after << " after";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CampaignTest, ::testing::Range(1, 31),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace lanekeep::test
