// The menu player on the shipped menu scene, headless: it buys named shop items by tapping their buttons
// (switching tabs when it must) and opens the next level from the map, scrolling the map to it first.
#include "game/misc/MenuAutoPlayer.h"

#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/level/StoredKeys.h"
#include "game/menus/UIStartGame.h"
#include "platform/ui/UiScrollView.h"

namespace lanekeep::test {
namespace {

class MenuAutoPlayerTest : public GameTest {
 protected:
  explicit MenuAutoPlayerTest(std::filesystem::path assets = LANEKEEP_ASSETS_DIR)
      : GameTest(std::move(assets)) {}
  void SetUp() override { UIStartGame::indexChoosePanel = UIStartGame::kStartPanel; }
};

TEST_F(MenuAutoPlayerTest, BuysNamedItemsOnBothTabsThroughTaps) {
  Load("StartGame");
  MenuAutoPlayer player(engine, systems->GetInput(), systems->Ui(),
                        {"UziUnlock", "BoomUnlock", "BuyAmmoBoom"});
  ASSERT_TRUE(RunUntil([&] { return player.Purchases() == 3; }, 20.0));
  Frames(3);  // the last tap's release
  EXPECT_EQ(settings.Read(keys::kUziUnlock), 1);
  EXPECT_EQ(settings.Read(keys::kBoomUnlock), 1);
  EXPECT_EQ(settings.Read(keys::kCountBoom), 1);
  EXPECT_LT(settings.Read(keys::kCoinSum), 3000);
}

// The game's assets without level 20's scene, so that the next level's tap finds no scene to open.
class MenuAutoPlayerUnbuiltLevelTest : public MenuAutoPlayerTest {
 protected:
  MenuAutoPlayerUnbuiltLevelTest() : MenuAutoPlayerTest(AssetsWithoutScene(LANEKEEP_ASSETS_DIR, "level20")) {}
  ~MenuAutoPlayerUnbuiltLevelTest() override { RemoveAssetsWithoutScene(); }
};

TEST_F(MenuAutoPlayerUnbuiltLevelTest, ScrollsTheMapToTheNextLevelAndTapsIt) {
  // Level 20 is next; the map has been dragged back to its start, far from it, so the player steps it there.
  settings.Write(keys::kOpenLevel, 19);
  Load("StartGame");
  Frames(1);
  UIStartGame* menu = UIStartGame::Current();
  ASSERT_NE(menu, nullptr);
  menu->MenuGame();
  menu->scrollMap->SetNormalizedPosition(0.0f);
  MenuAutoPlayer player(engine, systems->GetInput(), systems->Ui());
  // Level 20 has no scene yet: the tap is taken, the menu says so and the player stops.
  ASSERT_TRUE(RunUntil([&] { return player.Stopped(); }, 60.0));
  EXPECT_EQ(player.LevelsOpened(), 1);
  EXPECT_GE(menu->scrollMap->NormalizedPosition(), 0.5f);
  int unknown = 0;
  for (const std::string& line : log.Captured())
    unknown += line.find("\"level20\" is not a known scene") != std::string::npos;
  EXPECT_EQ(unknown, 1);
}

}  // namespace
}  // namespace lanekeep::test
