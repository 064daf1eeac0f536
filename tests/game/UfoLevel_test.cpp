// The UFO level on the game's own assets: the arrival UFO takes the stock, starts the level and hands the
// stock back when the last wave is cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

class UfoLevelTest : public GameTest {
 protected:
  UfoLevelTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  std::string Label(const std::string& button) const { return Get<lk::UiText>(button + "/Count")->Text(); }
  // Clears the waves one by one, as kills do, until the win is scheduled.
  void ClearEveryWave() {
    ManagerEmnemy& spawner = *ManagerEmnemy::Instance;
    for (int guard = 0; guard < 100 && !spawner.isEndGame; ++guard) {
      while (!spawner.SumEmnemyAttack.empty()) {
        lk::Object* member = spawner.SumEmnemyAttack.front().Get();
        member->Hide();
        spawner.CompleteAttack(member);
      }
    }
  }
};

TEST_F(UfoLevelTest, TheArrivalTakesTheStockStartsTheLevelAndTheWinGivesItBack) {
  const std::map<std::string, int> seeded = {{"boom", 1},        {"countboom", 10}, {"tulanh", 1},
                                             {"counttulanh", 2}, {"gun2", 1},       {"countgun2", 40}};
  for (const auto& [key, value] : seeded)
    settings.Write(key, value);
  settings.Save();
  Load("level5");
  Frames(2);
  const std::string bomb = "/Canvas/ItemsBar/Bomb", freezer = "/Canvas/ItemsBar/Freezer",
                    uzi = "/Canvas/Weapons/Uzi";
  EXPECT_EQ(Label(bomb), "10");
  EXPECT_TRUE(Shot::instance->isstoptouche) << "touch waits for the UFO";
  EXPECT_TRUE(ManagerEmnemy::Instance->SumEmnemyAttack.empty()) << "the first wave waits for the UFO";
  // The owned kinds show on the UFO's deck; the fire bottle is not owned.
  EXPECT_TRUE(Find("/ArrivalUFO/Deck/Boom")->ActiveSelf());
  EXPECT_TRUE(Find("/ArrivalUFO/Deck/Gun2")->ActiveSelf());
  EXPECT_FALSE(Find("/ArrivalUFO/Deck/Fire")->ActiveSelf());

  ASSERT_TRUE(RunUntil([] { return ManagerItem::Instance->isufocount; }, 5.0)) << "SetCount came";
  ASSERT_TRUE(RunUntil([] { return !Shot::instance->isstoptouche; }, 5.0)) << "SetShot came";
  EXPECT_FALSE(ManagerEmnemy::Instance->SumEmnemyAttack.empty()) << "SetShot sent the first wave";
  for (const char* key : {"countboom", "counttulanh", "countgun2"}) {
    EXPECT_EQ(settings.Read(key), 0) << key;
    EXPECT_EQ(OnDisk(key), 0) << key;
  }
  EXPECT_EQ(Label(bomb), "0");
  EXPECT_EQ(Label(freezer), "0");
  EXPECT_EQ(Label(uzi), "0");
  Seconds(2.0);
  EXPECT_FALSE(Find("/ArrivalUFO")->ActiveSelf()) << "the UFO has flown off";

  settings.Write("countboom", 3);  // picked up from an item UFO meanwhile
  ClearEveryWave();
  EXPECT_EQ(settings.Read("countboom"), 13);
  EXPECT_EQ(OnDisk("countboom"), 13);
  EXPECT_EQ(OnDisk("counttulanh"), 2);
  EXPECT_EQ(OnDisk("countgun2"), 40);
  Seconds(1.0);
  EXPECT_EQ(Label(bomb), "13");
  EXPECT_EQ(Label(freezer), "2");
  EXPECT_EQ(Label(uzi), "40");
}

}  // namespace
}  // namespace lanekeep::test
