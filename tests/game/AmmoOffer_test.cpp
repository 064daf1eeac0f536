// The out-of-ammo notice of the real level 2: an Uzi or M16 that runs dry with no stock behind it shows it,
// and it goes away once it no longer applies — when the player picks another gun, or when stock for the
// chosen gun comes back (a pickup, a shot UFO) — instead of staying on screen for the rest of the level.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <ostream>
#include <string>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "game/items/ManagerItem.h"
#include "platform/Object.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

namespace lanekeep::test {
namespace {

enum class Then { ChooseShotgun, ChooseOtherGun, StockBack, OtherStockBack };

struct OfferCase {
  const char* name;
  int gun;  // 2 Uzi, 3 M16: the gun that runs dry
  Then then;
  bool shownAfter;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << c.name;
}

class AmmoOfferTest : public GameTest, public ::testing::WithParamInterface<OfferCase> {
 protected:
  AmmoOfferTest() : GameTest(LANEKEEP_ASSETS_DIR) {
    settings.Write("gun2", 1);
    settings.Write("gun3", 1);
    // One cartridge each: the magazine's only round fires nothing and leaves the stock at 0.
    settings.Write("countgun2", 1);
    settings.Write("countgun3", 1);
  }

  static const char* StockOf(int gun) { return gun == 2 ? "countgun2" : "countgun3"; }
  void Choose(int gun) {
    if (gun == 1) Shot::instance->Gun1();
    if (gun == 2) Shot::instance->Gun2();
    if (gun == 3) Shot::instance->Gun3();
  }
  // Stock comes back the way pickups and the item UFO bring it: the stored count, then the label refresh.
  void StockBack(int gun) {
    settings.Write(StockOf(gun), 32);
    ManagerItem::Instance->SetItemGun(gun);
  }
  // Holds the trigger on the field for a moment, as a player firing the chosen gun.
  void HoldTrigger() {
    const glm::vec2 screen = lk::Camera::Main(engine)->WorldToScreen({4.0f, 0.35f, 0.0f});
    systems->GetInput().Push({lk::PointerAction::Down, lk::PointerEvent::kMouse, screen});
    Seconds(0.6);
    systems->GetInput().Push({lk::PointerAction::Up, lk::PointerEvent::kMouse, screen});
    Frames(2);
  }
  bool Offered() const { return Find("/Canvas/BuyAmmo")->ActiveSelf(); }
};

TEST_P(AmmoOfferTest, TheNoticeGoesOnceItNoLongerApplies) {
  const OfferCase& c = GetParam();
  Load("level2");
  Frames(2);
  ASSERT_NE(Shot::instance, nullptr);
  ASSERT_NE(ManagerItem::Instance, nullptr);
  ASSERT_FALSE(Offered());
  Choose(c.gun);
  Frames(2);
  HoldTrigger();
  ASSERT_EQ(settings.Read(StockOf(c.gun)), 0);
  ASSERT_TRUE(Offered()) << "the dry gun offers ammunition";

  const int other = c.gun == 2 ? 3 : 2;
  switch (c.then) {
    case Then::ChooseShotgun:
      Choose(1);
      break;
    case Then::ChooseOtherGun:
      Choose(other);
      break;
    case Then::StockBack:
      StockBack(c.gun);
      break;
    case Then::OtherStockBack:
      StockBack(other);
      break;
  }
  Frames(2);
  EXPECT_EQ(Offered(), c.shownAfter);

  // The dry gun chosen and fired again asks again.
  if (c.then == Then::ChooseShotgun || c.then == Then::ChooseOtherGun) {
    Choose(c.gun);
    Frames(2);
    HoldTrigger();
    EXPECT_TRUE(Offered());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Offer, AmmoOfferTest,
    ::testing::Values(OfferCase{"UziThenShotgun", 2, Then::ChooseShotgun, false},
                      OfferCase{"UziThenM16", 2, Then::ChooseOtherGun, false},
                      OfferCase{"UziStockBack", 2, Then::StockBack, false},
                      OfferCase{"M16StockBack", 3, Then::StockBack, false},
                      // Rounds for the other gun do not fill the chosen one: the notice still applies.
                      OfferCase{"UziWhileM16StockBack", 2, Then::OtherStockBack, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lanekeep::test
