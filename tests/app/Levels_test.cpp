// End-to-end runs of the real levels: the built binary on the game's own assets, from an empty data
// folder, played by the built-in player (--autoplay) or by nobody. The payout is checked against the coins
// the run itself earned, read from its dump, never against a fixed figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    std::vector<std::string> args = {"--headless", "--assets",           kAssets.string(),
                                     "--data-dir", data.Path().string(), "--print-settings",
                                     "--dump",     (dir / dump).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunLanekeep(args, std::chrono::seconds(120));
  }
  json Dump(const std::string& name = "dump.json") const { return json::parse(ReadFile(dir / name)); }

  // The "key value" lines of --print-settings.
  static std::map<std::string, int> Settings(const ProcessResult& run) {
    std::map<std::string, int> out;
    std::istringstream lines(run.out);
    std::string key;
    int value = 0;
    while (lines >> key >> value)
      out[key] = value;
    return out;
  }
  // The first component of `type` in the active scene of the dump, and the object it is on.
  static json Component(const json& dump, const std::string& type, json* object = nullptr) {
    for (const auto& scene : dump["scenes"]) {
      if (scene["name"] != dump["activeScene"]) continue;
      for (const auto& o : scene["objects"]) {
        for (const auto& c : o["components"]) {
          if (c["type"] == type) {
            if (object) *object = o;
            return c;
          }
        }
      }
    }
    return nullptr;
  }
  static json Object(const json& dump, const std::string& path) {
    for (const auto& scene : dump["scenes"]) {
      for (const auto& o : scene["objects"]) {
        if (o["path"] == path) return o;
      }
    }
    return nullptr;
  }

  // Autoplay of a level to its win; the win opens the level and pays twice the coins earned plus the
  // first-completion bonus.
  void ExpectAutoplayWins(const std::string& scene, int level, int frames) {
    const ProcessResult run = Run({"--autoplay", "--scene", scene, "--frames", std::to_string(frames)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = Dump();
    const json score = Component(dump, "ManagerScore");
    ASSERT_FALSE(score.is_null()) << "no level controller in " << scene;
    ASSERT_TRUE(score["iswin"].get<bool>())
        << "autoplay did not win " << scene << " in " << frames << " frames";
    const int earned = score["scoreTarget"].get<int>();
    EXPECT_GT(earned, 0);
    const auto settings = Settings(run);
    EXPECT_EQ(settings.count("openlevel") ? settings.at("openlevel") : -1, level);
    EXPECT_EQ(settings.count("coinsum") ? settings.at("coinsum") : -1, 2 * earned + kFirstCompletionBonus);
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
  const json dump = Dump();
  const json score = Component(dump, "ManagerScore");
  ASSERT_FALSE(score.is_null());
  EXPECT_TRUE(score["isload"].get<bool>()) << "the level has not ended";
  EXPECT_FALSE(score["iswin"].get<bool>());
  EXPECT_EQ(score["CountContinue"].get<float>(), 0.0f);
  // The countdown label, wherever the canvas puts it, ended on 0.
  const json countdown = Object(dump, score["TextContinue"].get<std::string>());
  ASSERT_FALSE(countdown.is_null());
  bool shown = false;
  for (const auto& c : countdown["components"]) {
    if (c["type"] == "UiText") {
      EXPECT_EQ(c["text"], "0");
      shown = true;
    }
  }
  EXPECT_TRUE(shown) << "no countdown label";
  // The offer is gone and the end panel shows the loss, with the doubled coins as earned and no way on to
  // the next level.
  const auto showing = [&](const std::string& path) {
    const json o = Object(dump, path);
    return !o.is_null() && o["activeInHierarchy"].get<bool>();
  };
  EXPECT_FALSE(showing("/Canvas/RevivePanel"));
  EXPECT_TRUE(showing("/Canvas/EndPanel/LoseBoard"));
  EXPECT_FALSE(showing("/Canvas/EndPanel/WinBoard"));
  EXPECT_FALSE(showing("/Canvas/EndPanel/Next"));
  const json earned = Object(dump, score["Earned"].get<std::string>());
  ASSERT_FALSE(earned.is_null());
  EXPECT_TRUE(earned["activeInHierarchy"].get<bool>());
  for (const auto& c : earned["components"]) {
    if (c["type"] == "UiText") {
      EXPECT_EQ(c["text"], std::to_string(2 * score["scoreTarget"].get<int>()));
    }
  }
  const auto settings = Settings(run);
  EXPECT_EQ(settings.count("coinsum") ? settings.at("coinsum") : -1, 2 * score["scoreTarget"].get<int>());
  EXPECT_EQ(settings.count("openlevel") ? settings.at("openlevel") : 0, 0);
}

struct SameSeedCase {
  const char* scene;
  int frames;
};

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
  ASSERT_TRUE(Component(Dump("played.json"), "ManagerScore")["iswin"].get<bool>());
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
  EXPECT_EQ(Dump()["activeScene"], "StartGame");
}

}  // namespace
}  // namespace lanekeep::test
