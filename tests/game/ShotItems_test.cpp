// The item buttons of the weapon controller on the small shot levels: arming a bomb, a fire bottle or a
// freezer, what automatic fire does meanwhile, the throw on release and the stock it spends.
#include "game/arsenal/Shot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/ShotFixture.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// --- Throwing items ---

TEST_F(ShotTest, ArmingAnItemHoldsAutomaticFireAndTheReleaseThrowsItWherever) {
  Store("countgun3", 20);
  Store("countboom", 2);
  Start();
  Weapons().Gun3();
  // The press on the bomb button also reaches the shooting area below it.
  Down(kBoomButton);
  Frames(1);
  ASSERT_TRUE(Weapons().touching);
  ASSERT_TRUE(Weapons().istouchbuttonboom);
  Move(kField);
  Seconds(1.0);
  EXPECT_EQ(Stored("countgun3"), 20);
  EXPECT_EQ(ActiveIn("/Pools/Bullets3"), 0);
  EXPECT_FLOAT_EQ(Weapons().timercountgun3, 0.3f);
  ExpectNear(Where("/Drags/Boom"), kField);
  // Released on the play field: the bomb flies there and one is gone from the stored stock, saved.
  Up(kField);
  Frames(1);
  EXPECT_FALSE(Weapons().istouchbuttonboom);
  EXPECT_FALSE(Weapons().checkclickboom);
  EXPECT_FALSE(Shown("/Drags/Boom"));
  EXPECT_EQ(Stored("countboom"), 1);
  EXPECT_FALSE(settings.HasPendingWrites());
  ExpectNear(Where("/Thrower/Target"), kField);
  EXPECT_EQ(Find("/Canvas/BoomCount")->GetComponent<lk::UiText>()->text, "1");
}

TEST_F(ShotTest, WithoutStockTheItemButtonOnlyHoldsAndTheGunKeepsFiring) {
  Store("countgun3", 20);
  Store("countboom", 0);
  Start();
  const glm::vec3 thrower = Where("/Thrower/Target");
  Weapons().Gun3();
  Down(kBoomButton);
  Frames(1);
  EXPECT_TRUE(Weapons().checkclickboom);
  EXPECT_FALSE(Weapons().istouchbuttonboom);
  Move(kField);
  Seconds(0.5);
  EXPECT_LT(Stored("countgun3"), 20);
  Up(kField);
  Frames(1);
  EXPECT_EQ(Stored("countboom"), 0);
  EXPECT_FALSE(Weapons().checkclickboom);
  EXPECT_EQ(Where("/Thrower/Target"), thrower);
}

TEST_F(ShotTest, AnItemWhoseStockWasTakenWhileHeldIsNotThrownAndStockStaysAtZero) {
  Store("countfire", 1);
  Start();
  const glm::vec3 thrower = Where("/Thrower/Target");
  Weapons().Clickdown(Shot::kItemFire);
  ASSERT_TRUE(Weapons().istouchbuttonfire);
  Store("countfire", 0);
  Weapons().Clickup(Shot::kItemFire);
  EXPECT_EQ(Stored("countfire"), 0);
  EXPECT_FALSE(Weapons().istouchbuttonfire);
  EXPECT_FALSE(Weapons().checkclickfire);
  EXPECT_EQ(Where("/Thrower/Target"), thrower);
}

// The three items behave alike through their buttons: held with stock they are armed and their drag icon
// follows the pointer; released they fly to the pointer and one is gone from the saved stock.
struct ItemCase {
  const char* name;
  int index;
  const char* stockKey;
  bool Shot::*held;
  bool Shot::*armed;
  const char* dragIcon;
};
void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << c.name;
}
class ItemThrow : public ShotTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemThrow, HeldWithStockItArmsFollowsThePointerAndIsThrownOnRelease) {
  const ItemCase& c = GetParam();
  Store(c.stockKey, 2);
  Start();
  Move(kField2);
  Frames(1);
  Weapons().Clickdown(c.index);
  EXPECT_TRUE(Weapons().*c.held);
  EXPECT_TRUE(Weapons().*c.armed);
  Frames(1);
  EXPECT_TRUE(Shown(c.dragIcon));
  ExpectNear(Where(c.dragIcon), kField2);
  Weapons().Clickup(c.index);
  EXPECT_FALSE(Weapons().*c.held);
  EXPECT_FALSE(Weapons().*c.armed);
  EXPECT_EQ(Stored(c.stockKey), 1);
  EXPECT_FALSE(settings.HasPendingWrites());
  ExpectNear(Where("/Thrower/Target"), kField2);
  Frames(1);
  EXPECT_FALSE(Shown(c.dragIcon));
  // Without stock the button only holds: nothing is armed, thrown or spent.
  Store(c.stockKey, 0);
  Weapons().Clickdown(c.index);
  EXPECT_TRUE(Weapons().*c.held);
  EXPECT_FALSE(Weapons().*c.armed);
  Weapons().Clickup(c.index);
  EXPECT_EQ(Stored(c.stockKey), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemThrow,
                         ::testing::Values(ItemCase{"bomb", 1, "countboom", &Shot::checkclickboom,
                                                    &Shot::istouchbuttonboom, "/Drags/Boom"},
                                           ItemCase{"fire_bottle", 2, "countfire", &Shot::checkclickfire,
                                                    &Shot::istouchbuttonfire, "/Drags/Fire"},
                                           ItemCase{"freezer", 3, "counttulanh", &Shot::checkclicktulanh,
                                                    &Shot::istouchbuttontulanh, "/Drags/Tulanh"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotTest, UnknownItemIndicesDoNothing) {
  Store("countboom", 3);
  Start();
  for (int index : {0, 4, -1}) {
    Weapons().Clickdown(index);
    Weapons().Clickup(index);
  }
  EXPECT_FALSE(Weapons().checkclickboom || Weapons().checkclickfire || Weapons().checkclicktulanh);
  EXPECT_EQ(Stored("countboom"), 3);
}

}  // namespace
}  // namespace lanekeep::test
