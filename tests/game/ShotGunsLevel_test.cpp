// The weapon controller on the guns level, with the whole set of pools: the shotgun's reloads, the
// automatic guns' magazines and stock, and bullets given back to their lists.
#include "game/arsenal/Shot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/GunsFixture.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace lanekeep::test {
namespace {

// A free spot of the guns level's shooting area, in world units.
const glm::vec2 kField{4.0f, 0.0f};

class ShotGunsTest : public GunsTest {
 protected:
  // Leaves only the first `shells` shells of the shotgun clip loaded.
  void KeepShells(int shells) {
    const lk::Object* clip = Find("/Clip");
    for (std::size_t i = static_cast<std::size_t>(shells); i < clip->ChildCount(); ++i)
      clip->Child(i)->Child(0)->Hide();
  }
};

TEST_F(ShotGunsTest, AHeldPressStopsTheShotgunReloadAndTheFirstShellReturnsOnePointFourSecondsAfterRelease) {
  Start();
  ASSERT_EQ(Loaded("/Clip"), 6);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Seconds(3.0);
  EXPECT_EQ(Loaded("/Clip"), 5) << "no reload while the press is held with shells left";
  Up(kField);
  Frames(1);
  Seconds(1.4 - 2 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 5);
  Seconds(3 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 6);
  EXPECT_EQ(Played().CountPlays("shotgun_shot"), 1);
}

TEST_F(ShotGunsTest, AnEmptiedClipReloadsItsFirstShellAfterOnePointFourSecondsHeldAndTheRestEveryPointSix) {
  Start();
  KeepShells(1);
  Down(kField);
  Frames(1);
  ASSERT_EQ(Loaded("/Clip"), 0);
  Seconds(1.4 - 2 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 0);
  Seconds(3 * kFrame);
  EXPECT_EQ(Loaded("/Clip"), 1) << "the first shell returns while the press is still held";
  Seconds(1.0);
  EXPECT_EQ(Loaded("/Clip"), 1) << "held with a shell: the reload waits";
  Up(kField);
  Frames(1);
  for (int shells = 2; shells <= 6; ++shells) {
    Seconds(0.6 - 2 * kFrame);
    EXPECT_EQ(Loaded("/Clip"), shells - 1);
    Seconds(2 * kFrame);
    EXPECT_EQ(Loaded("/Clip"), shells);
  }
  Seconds(2.0);
  EXPECT_EQ(Loaded("/Clip"), 6) << "a full clip stays full";
}

TEST_F(ShotGunsTest, APressWithinTheShotgunsMinimumIntervalFiresNothingAndSpendsNoShell) {
  Start();
  Down(kField);
  Frames(1);
  Up(kField);
  Frames(2);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 5);
  EXPECT_EQ(ActiveIn("/Pools/Bullets"), 1);
  Up(kField);
  Seconds(0.25);
  Down(kField);
  Frames(1);
  EXPECT_EQ(Loaded("/Clip"), 4);
  EXPECT_EQ(Played().CountPlays("shotgun_shot"), 2);
}

TEST_F(ShotGunsTest, FortyFiveUziRoundsGiveTwentyNineShotsThenFourteenFromTheSecondMagazine) {
  Store("countgun2", 45);
  Start();
  Weapons().Gun2();
  EXPECT_EQ(Loaded("/Magazine2"), 30);
  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29);
  EXPECT_EQ(Stored("countgun2"), 15);

  // Released, so that the new magazine can be counted before the next tick spends from it.
  Up(kField);
  const double emptied = engine.GetTime().time;
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") > 0; }));
  EXPECT_NEAR(engine.GetTime().time - emptied, 1.5, 2 * kFrame);
  EXPECT_EQ(Loaded("/Magazine2"), 15);
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29) << "loading fires nothing";

  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 29 + 14);
  EXPECT_EQ(Stored("countgun2"), 0);
  Seconds(3.0);
  EXPECT_EQ(Loaded("/Magazine2"), 0) << "no stock: nothing more is loaded";
  EXPECT_EQ(Played().CountPlays("uzi_shot"), 43);
}

// Each tick spends a cartridge first and fires only while one is still loaded: a magazine of n cartridges
// gives n - 1 shots and the stock loses all n.
struct CartridgeCase {
  int cartridges;
  int shots;
};
void PrintTo(const CartridgeCase& c, std::ostream* os) {
  *os << c.cartridges << " cartridges";
}
class CartridgesToShots : public ShotGunsTest, public ::testing::WithParamInterface<CartridgeCase> {};

TEST_P(CartridgesToShots, NLoadedCartridgesGiveNMinusOneShotsAndSpendTheWholeStock) {
  const CartridgeCase& c = GetParam();
  Store("countgun2", c.cartridges);
  Start();
  Weapons().Gun2();
  ASSERT_EQ(Loaded("/Magazine2"), c.cartridges);
  Down(kField);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine2") == 0; }));
  Seconds(1.0);
  EXPECT_EQ(Played().CountPlays("uzi_shot"), c.shots);
  EXPECT_EQ(Stored("countgun2"), 0);
  EXPECT_EQ(ActiveIn("/Pools/Bullets2"), 0) << "every bullet has landed";
}

INSTANTIATE_TEST_SUITE_P(Magazines, CartridgesToShots,
                         ::testing::Values(CartridgeCase{1, 0}, CartridgeCase{5, 4}, CartridgeCase{30, 29}),
                         [](const auto& info) { return std::to_string(info.param.cartridges); });

// A UFO level takes the stock while a magazine is still loaded: the loaded cartridges still fire, but no
// spent cartridge drives the stored stock below 0, for either automatic gun.
struct TakenStockCase {
  const char* name;
  int gun;
  const char* key;
  const char* magazine;
  const char* shotClip;
};
void PrintTo(const TakenStockCase& c, std::ostream* os) {
  *os << c.name;
}
class StockTakenWhileLoaded : public ShotGunsTest, public ::testing::WithParamInterface<TakenStockCase> {};

TEST_P(StockTakenWhileLoaded, TheStoredStockNeverGoesBelowZero) {
  const TakenStockCase& c = GetParam();
  Store(c.key, 4);
  Start();
  c.gun == 2 ? Weapons().Gun2() : Weapons().Gun3();
  ASSERT_EQ(Loaded(c.magazine), 4);
  Store(c.key, 0);
  Down(kField);
  int lowest = 0;
  ASSERT_TRUE(RunUntil([&] {
    lowest = std::min(lowest, Stored(c.key));
    return Loaded(c.magazine) == 0;
  }));
  Seconds(2.0);
  lowest = std::min(lowest, Stored(c.key));
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(Stored(c.key), 0);
  EXPECT_EQ(Played().CountPlays(c.shotClip), 3) << "the loaded cartridges fire as before";
  EXPECT_EQ(Loaded(c.magazine), 0) << "with no stock nothing is loaded again";
}

INSTANTIATE_TEST_SUITE_P(Guns, StockTakenWhileLoaded,
                         ::testing::Values(TakenStockCase{"uzi", 2, "countgun2", "/Magazine2", "uzi_shot"},
                                           TakenStockCase{"m16", 3, "countgun3", "/Magazine3", "m16_shot"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bullet goes back to its gun's free list when it puts itself away, once, however often it is put away.
TEST_F(ShotGunsTest, ABulletIsGivenBackToItsListOnce) {
  Start();
  const std::size_t free = Weapons().Bullet.size();
  Down(kField);
  Frames(1);
  Up(kField);
  ASSERT_EQ(Weapons().Bullet.size(), free - 1) << "a bullet in flight is out of the list";
  ASSERT_TRUE(RunUntil([&] { return ActiveIn("/Pools/Bullets") == 0; }));
  EXPECT_EQ(Weapons().Bullet.size(), free);
  lk::Object* bullet = Find("/Pools/Bullets")->Child(0);
  const auto listed = [&] {
    return std::count_if(Weapons().Bullet.begin(), Weapons().Bullet.end(),
                         [&](const lk::Ref<lk::Object>& r) { return r == bullet; });
  };
  EXPECT_EQ(listed(), 1);
  bullet->SetActive(true);
  bullet->SetActive(false);
  bullet->SetActive(true);
  bullet->SetActive(false);
  EXPECT_EQ(listed(), 1);
  EXPECT_EQ(Weapons().Bullet.size(), free);
}

TEST_F(ShotGunsTest, TheM16FiresAtItsSpreadPointsAndSwitchingGunsRefillsBothMagazines) {
  Store("countgun2", 40);
  Store("countgun3", 3);
  Start();
  Weapons().Gun3();
  ASSERT_EQ(Loaded("/Magazine3"), 3);
  Down(kField);
  Frames(1);
  bool atSpreadPoint = false;
  const lk::Object* spread = Find("/Marker3");
  for (std::size_t i = 0; i < spread->ChildCount(); ++i)
    atSpreadPoint = atSpreadPoint || lk::SamePosition(spread->Child(i)->GetTransform().Position(),
                                                      Where("/BulletTargets/Bullets30"));
  EXPECT_TRUE(atSpreadPoint);
  ASSERT_TRUE(RunUntil([&] { return Loaded("/Magazine3") == 1; }));
  EXPECT_EQ(Played().CountPlays("m16_shot"), 2);
  EXPECT_EQ(Stored("countgun3"), 1);
  Up(kField);
  Frames(1);
  Weapons().Gun2();
  Weapons().Gun3();
  EXPECT_EQ(Loaded("/Magazine2"), 30);
  EXPECT_EQ(Loaded("/Magazine3"), 1);
}

// With a fire interval of 0.5 s, a burst that starts its timer at 0.3 s fires its first shot once the press
// has been held for more than 0.2 s; each way of stopping the burst starts the next one at 0.3 s again.
TEST_F(ShotGunsTest, EveryBurstStartsItsFireTimerAtPointThree) {
  Store("countgun2", 20);
  Store("countboom", 1);
  Start();
  Weapons().Gun2();
  Weapons().timerdelaygun2 = 0.5f;
  auto burst = [&](const char* why) {
    const int before = Played().CountPlays("uzi_shot");
    Seconds(0.2 - 2 * kFrame);
    EXPECT_EQ(Played().CountPlays("uzi_shot"), before) << why;
    Seconds(3 * kFrame);
    EXPECT_EQ(Played().CountPlays("uzi_shot"), before + 1) << why;
  };
  Down(kField);
  Frames(1);
  Seconds(kFrame);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f + 2 * kFrame);
  Up(kField);
  Frames(1);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "released";
  Down(kField);
  burst("after a release");

  Weapons().Clickdown(1);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "an item armed";
  const int held = Played().CountPlays("uzi_shot");
  Weapons().istouchbuttonboom = false;
  Weapons().checkclickboom = false;
  burst("after disarming");
  EXPECT_EQ(Played().CountPlays("uzi_shot"), held + 1);

  Weapons().isstoptouche = true;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun2, 0.3f) << "firing suspended";
  Weapons().isstoptouche = false;
  burst("after the suspension");
}

}  // namespace
}  // namespace lanekeep::test
