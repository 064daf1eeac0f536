// Coins at the edges of what the game stores: a level's payout onto a balance near the largest storable
// stops at it with one line and leaves a valid settings file, and a kill's coins beyond what a level may
// pay are refused when the scene loads, before any sum could overflow.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/ContentCheckerFixture.h"
#include "game/LevelPlayFixture.h"
#include "game/level/ManagerScore.h"

namespace lanekeep::test {
namespace {

class CoinLimitsTest : public LevelPlayTest {};

TEST_F(CoinLimitsTest, AWinOntoABalanceNearTheMaximumStopsThereAndTheFileStaysValid) {
  settings.Write("coinsum", INT_MAX - 50);
  settings.Write("openlevel", 0);
  Load("level4");
  Frames(1);
  ManagerScore* score = ManagerScore::Instance;
  ASSERT_NE(score, nullptr);
  score->scoreTarget = 1000;  // doubled and with the first win's bonus, far past the maximum
  score->WinGame();
  Frames(1);
  EXPECT_EQ(settings.Read("coinsum"), INT_MAX);
  EXPECT_FALSE(settings.HasPendingWrites());
  const nlohmann::json stored =
      nlohmann::json::parse(std::ifstream(dataDir / "settings.json"), nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["coinsum"], INT_MAX);
  int lines = 0;
  for (const std::string& line : log.Captured())
    lines += line.find("\"coinsum\" would go past 2147483647") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  log.ClearCaptured();  // the one expected warning
}

class KillCoinsAtLoadTest : public ContentCheckerTest {};

TEST_F(KillCoinsAtLoadTest, CoinsOfAKillBeyondTheLoadRangeAreTheLoadersLine) {
  const std::vector<std::string> lines = CheckEdited([](Json& s) {
    Child(Child(Root(s, "Enemies"), "Wave1"), "Goblin2")["components"][0]["CoinIndex"] = INT_MAX;
  });
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("/Enemies/Wave1/Goblin2: GoblinControler.CoinIndex: out of range: 2147483647"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[0].find("(this field takes 0 to 10000)"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace lanekeep::test
