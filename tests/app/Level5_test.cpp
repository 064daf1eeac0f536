// The first UFO level end to end: the built binary on the game's own assets, from a data folder seeded
// with stock, played by the built-in player with tracing on.
#include <gtest/gtest.h>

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

// The win comes at about 80 s; 14,000 frames at 60 a second leave room.
constexpr int kFrames = 14000;

TEST(Level5Test, AutoplayWinsTheUfoLevelAndTheStockComesBackAfterTheArrivalTookIt) {
  TempDir data;
  TempDir dir;
  WriteFile(data.Path() / "settings.json",
            R"({"boom": 1, "boomunlock": 1, "countboom": 10, "tulanh": 1, "tulanhunlock": 1, "counttulanh": 2,
                "gun2": 1, "uziunlock": 1, "countgun2": 40})");
  const ProcessResult run =
      RunLanekeep(HeadlessGameArgs(data.Path(), {"--autoplay", "--scene", "level5", "--frames",
                                                 std::to_string(kFrames), "--trace", "--print-settings",
                                                 "--dump", (dir.Path() / "dump.json").string()}),
                  std::chrono::seconds(240));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // The arrival's three events, once each and in their order, before the first enemy walks.
  std::vector<std::string> arrival;
  std::istringstream lines(run.out);
  bool walkedBeforeShot = false;
  for (std::string line; std::getline(lines, line);) {
    for (const char* event : {"SetCount()", "SetShot()", "CompleteAttack()"}) {
      if (line.find(std::string("anim event ") + event + " on /ArrivalUFO") != std::string::npos)
        arrival.push_back(event);
    }
    if (arrival.size() < 2 && line.find("anim state walk") != std::string::npos) walkedBeforeShot = true;
  }
  EXPECT_EQ(arrival, (std::vector<std::string>{"SetCount()", "SetShot()", "CompleteAttack()"}));
  EXPECT_FALSE(walkedBeforeShot) << "an enemy walked before the UFO started the level";

  const json score = RunDump::Read(dir.Path() / "dump.json").Component("ManagerScore");
  ASSERT_FALSE(score.is_null()) << "no level controller in level5";
  EXPECT_TRUE(score["iswin"].get<bool>()) << "autoplay did not win level5 in " << kFrames << " frames";
  const PrintedSettings settings(run.out);
  EXPECT_EQ(settings.Find("openlevel"), 5);
  // Everything the UFO took is back, plus whatever the player picked up and did not spend.
  EXPECT_GE(settings.Get("countboom", 0), 10);
  EXPECT_GE(settings.Get("counttulanh", 0), 2);
  EXPECT_GE(settings.Get("countgun2", 0), 40);
}

}  // namespace
}  // namespace lanekeep::test
