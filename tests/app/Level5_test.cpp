// The first UFO level end to end: the built binary on the game's own assets, from a data folder seeded
// with stock, played by the built-in player with tracing on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace lanekeep::test {
namespace {

using nlohmann::json;

// The win comes at about 80 s; 14,000 frames at 60 a second leave room.
constexpr int kFrames = 14000;

TEST(Level5Test, AutoplayWinsTheUfoLevelAndTheStockComesBackAfterTheArrivalTookIt) {
  TempDir data;
  TempDir dir;
  WriteFile(data.Path() / "settings.json",
            R"({"boom": 1, "boomunlock": 1, "countboom": 10, "tulanh": 1, "tulanhunlock": 1, "counttulanh": 2,
                "gun2": 1, "uziunlock": 1, "countgun2": 40})");
  const ProcessResult run =
      RunLanekeep({"--headless", "--assets", LANEKEEP_ASSETS_DIR, "--data-dir", data.Path().string(),
                   "--autoplay", "--scene", "level5", "--frames", std::to_string(kFrames), "--trace",
                   "--print-settings", "--dump", (dir.Path() / "dump.json").string()},
                  std::chrono::seconds(240));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // The arrival's three events, once each and in their order, before the first enemy walks.
  std::vector<std::string> arrival;
  std::map<std::string, int> settings;
  std::istringstream lines(run.out);
  const std::regex keyValue(R"(^([A-Za-z0-9]+) (-?[0-9]+)$)");
  bool walkedBeforeShot = false;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, keyValue)) settings[m[1]] = std::stoi(m[2]);
    for (const char* event : {"SetCount()", "SetShot()", "CompleteAttack()"}) {
      if (line.find(std::string("anim event ") + event + " on /ArrivalUFO") != std::string::npos)
        arrival.push_back(event);
    }
    if (arrival.size() < 2 && line.find("anim state walk") != std::string::npos) walkedBeforeShot = true;
  }
  EXPECT_EQ(arrival, (std::vector<std::string>{"SetCount()", "SetShot()", "CompleteAttack()"}));
  EXPECT_FALSE(walkedBeforeShot) << "an enemy walked before the UFO started the level";

  const json dump = json::parse(ReadFile(dir.Path() / "dump.json"));
  bool won = false;
  for (const auto& scene : dump["scenes"]) {
    for (const auto& o : scene["objects"]) {
      for (const auto& c : o["components"]) {
        if (c["type"] == "ManagerScore") won = c["iswin"].get<bool>();
      }
    }
  }
  EXPECT_TRUE(won) << "autoplay did not win level5 in " << kFrames << " frames";
  EXPECT_EQ(settings["openlevel"], 5);
  // Everything the UFO took is back, plus whatever the player picked up and did not spend.
  EXPECT_GE(settings["countboom"], 10);
  EXPECT_GE(settings["counttulanh"], 2);
  EXPECT_GE(settings["countgun2"], 40);
}

}  // namespace
}  // namespace lanekeep::test
