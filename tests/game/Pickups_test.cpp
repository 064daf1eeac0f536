// Gifts, unlock icons and item pickups on the real engine, headless: what opens a gift, what it reveals,
// the icon's flight to its button, and the stock a pickup pays, through the fixture level of the
// pickups fixture.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/PickupsFixture.h"
#include "game/arsenal/Shot.h"
#include "game/pickups/Coin.h"
#include "game/pickups/FlyGift.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// ---- Gifts ----

TEST_F(PickupsTest, GiftChoosesItsRevealByTagAmongTheManagersTen) {
  StartLevel();
  const FlyGift* gift = Get<FlyGift>(kUziGift);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->GiftUnlock.Get(), Find(kUziIcon));
  EXPECT_EQ(gift->ManagerOnj.Get(), Find("/Manager"));
  const std::vector<std::pair<std::string, int>> table = {
      {"giftboom", 0}, {"giftfire", 1},    {"gifttulanh", 2}, {"giftgun2", 3}, {"giftgun3", 4},
      {"itemboom", 5}, {"itemfire", 6},    {"itemtulanh", 7}, {"itemgun2", 8}, {"itemgun3", 9},
      {"gift", -1},    {"unlockboom", -1}, {"", -1}};
  for (const auto& [tag, index] : table)
    EXPECT_EQ(FlyGift::RevealIndex(tag), index) << tag;
}

TEST_F(PickupsTest, UziGiftHitByFireBlastUnlocksAtOnceAndBlocksShooting) {
  StartLevel();
  Blast("BumFire", Pos(kUziGift));
  Frames(1);
  // Saved at once: a fresh start of the game reads it even if this level is lost now.
  EXPECT_EQ(OnDisk("gun2"), 1);
  EXPECT_TRUE(Get<FlyGift>(kUziGift)->isgift);
  EXPECT_FALSE(Get<lk::Sprite>(kUziGift)->Enabled());
  EXPECT_FALSE(Get<lk::Sprite>(std::string(kUziGift) + "/Spot")->Enabled());
  lk::Object& icon = Obj(kUziIcon);
  EXPECT_TRUE(icon.ActiveSelf());
  EXPECT_TRUE(Shot::instance->isgift);
  EXPECT_FALSE(ShootingAreaOn());
}

TEST_F(PickupsTest, OnlyThePlayersShotsAndBlastsOpenAGift) {
  for (const char* tag : {"bum", "bum2", "bum3", "bumboom", "bumfire"})
    EXPECT_TRUE(FlyGift::OpensGift(tag)) << tag;
  StartLevel();
  Blast("Freeze", Pos(kUziGift));
  Blast("Bullet", Pos(kUziGift));
  Frames(2);
  EXPECT_FALSE(Get<FlyGift>(kUziGift)->isgift);
  EXPECT_FALSE(Obj(kUziIcon).ActiveSelf());
  EXPECT_EQ(settings.Read("gun2"), 0);
}

TEST_F(PickupsTest, GiftHitTwiceInOneFrameOpensOnceAndStaysOpenAfterTheTap) {
  StartLevel();
  const glm::vec3 spot = Pos(std::string(kUziGift) + "/Spot");
  Blast("Bum", Pos(kUziGift));
  Blast("Bum2", Pos(kUziGift));
  Frames(1);
  EXPECT_TRUE(Get<FlyGift>(kUziGift)->isgift);
  EXPECT_TRUE(Obj(kUziIcon).ActiveSelf());
  // The icon left the spot this frame already (its presentation flight), not put back by a second opening.
  EXPECT_FALSE(lk::SamePosition(Pos(kUziIcon), spot));
  Frames(5);
  // Tapped: shooting is back, the icon flies to its button. A later hit on the opened gift changes nothing.
  Tap(Pos(kUziIcon));
  Frames(1);
  ASSERT_TRUE(Get<UnlockIcon>(kUziIcon)->ismoveitem);
  EXPECT_TRUE(ShootingAreaOn());
  Obj("/Blasts/Bum").Hide();
  Frames(1);
  Blast("Bum", Pos(kUziGift));
  Frames(1);
  EXPECT_TRUE(Get<UnlockIcon>(kUziIcon)->ismoveitem);
  EXPECT_FALSE(Shot::instance->isgift);
  EXPECT_TRUE(ShootingAreaOn());
}

TEST_F(PickupsTest, GiftShownAndHitBeforeItsFirstStartStillRevealsItsOwnKind) {
  ASSERT_TRUE(systems->Scenes().AddSceneFile(kFixtures / "scenes" / "level9.json"));
  Load("level9");
  // A blast already waits where the gift appears: its contact comes in the first step, before any start.
  Blast("Bum", Pos(kUziGift));
  Frames(1);  // the spawner shows the gift in this frame's starts
  ASSERT_TRUE(Obj("/Manager/Enemies/Wave1/GiftMember").ActiveSelf());
  Frames(1);  // the contact comes before the gift's own start
  EXPECT_TRUE(Obj(kUziIcon).ActiveSelf());
  EXPECT_EQ(settings.Read("gun2"), 1);
}

// ---- Unlock icons ----

TEST_F(PickupsTest, TapBeforeTheIconPresentedItselfStartsTheFlightAtOnceWithBothMoves) {
  StartLevel();
  Blast("Bum", Pos(kUziGift));
  Frames(1);
  UnlockIcon* icon = Get<UnlockIcon>(kUziIcon);
  ASSERT_FALSE(icon->ismove);
  Tap(Pos(kUziIcon));
  const glm::vec3 before = Pos(kUziIcon);
  Frames(1);
  EXPECT_TRUE(icon->ismoveitem);
  EXPECT_FALSE(icon->ismove);
  EXPECT_FALSE(Shot::instance->isgift);
  EXPECT_TRUE(ShootingAreaOn());
  EXPECT_EQ(Obj(kUziIcon).GetTransform().LocalScale(), glm::vec3(0.4f, 0.4f, 1.0f));
  // Both moves of the frame: (10 - 5) u/s toward the presentation point, then 10 u/s toward the button.
  // The button shows on the canvas; the icon flies to where it shows, on its own depth.
  glm::vec3 expected = lk::MoveTowards(before, Pos("/Present"), 5.0f * kFrame);
  expected = lk::MoveTowards(expected, WorldOfControl("/Canvas/Uzi", expected.z), 10.0f * kFrame);
  EXPECT_NEAR(glm::distance(Pos(kUziIcon), expected), 0.0f, 1e-4f);
  Release();

  ASSERT_TRUE(RunUntil([&] { return !Obj(kUziIcon).ActiveSelf(); }));
  EXPECT_TRUE(Obj("/Canvas/Uzi").ActiveSelf());
  EXPECT_TRUE(Obj("/Canvas/ShotGun").ActiveSelf());
  EXPECT_FALSE(Obj("/Canvas/M16").ActiveSelf());
  EXPECT_FALSE(Get<lk::Sprite>(kUziIcon)->Enabled());
  const glm::vec3 button = WorldOfControl("/Canvas/Uzi", Pos(kUziIcon).z);
  EXPECT_NEAR(glm::distance(Pos(kUziIcon), button), 0.0f, 1e-3f);
  // The gift's wave member left the wave: the next wave came.
  EXPECT_TRUE(Obj("/Manager/Enemies/Wave2/GiftMember").ActiveSelf());
}

TEST_F(PickupsTest, IconPresentsItselfAnimatedThenWaitsForTheTap) {
  StartLevel();
  Blast("Bum", Pos(kUziGift));
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return Get<UnlockIcon>(kUziIcon)->ismove; }));
  EXPECT_NEAR(glm::distance(Pos(kUziIcon), Pos("/Present")), 0.0f, 1e-4f);
  Seconds(2.0);
  EXPECT_TRUE(Obj(kUziIcon).ActiveSelf());
  EXPECT_FALSE(Get<UnlockIcon>(kUziIcon)->ismoveitem);
  EXPECT_TRUE(Shot::instance->isgift);
  // While the icon waits, the shooting area is off, so the tap reaches the icon whatever its depth.
  Tap(Pos(kUziIcon));
  Frames(1);
  EXPECT_TRUE(Get<UnlockIcon>(kUziIcon)->ismoveitem);
  EXPECT_FALSE(Shot::instance->touching);
}

// ---- Item pickups ----

struct PickupCase {
  const char* path;
  const char* stockKey;
  const char* countLabel;
  int amount;
};

TEST_F(PickupsTest, PickupAddsItsPrintedAmountToTheStockAndShowsIt) {
  const std::vector<PickupCase> cases = {
      {"/Manager/Reveals/PickupBoom", "countboom", "/Canvas/Bomb/Count", 3},
      {"/Manager/Reveals/PickupFire", "countfire", "/Canvas/Fire/Count", 2},
      {"/Manager/Reveals/PickupTulanh", "counttulanh", "/Canvas/Freezer/Count", 1},
      {"/Manager/Reveals/PickupGun2", "countgun2", "/Canvas/Uzi/Count", 50},
      {"/Manager/Reveals/PickupGun3", "countgun3", "/Canvas/M16/Count", 40},
  };
  StartLevel();
  settings.Write("bantay", 2);
  for (const PickupCase& c : cases) {
    SCOPED_TRACE(c.path);
    settings.Write(c.stockKey, 7);
    lk::Object& pickup = Obj(c.path);
    pickup.GetTransform().SetPosition({2, -1, -7});
    pickup.Show();
    ASSERT_TRUE(RunUntil([&] { return !pickup.ActiveSelf(); }));
    EXPECT_TRUE(Get<Coin>(c.path)->ismove);
    EXPECT_EQ(OnDisk(c.stockKey), 7 + c.amount);
    EXPECT_EQ(Get<lk::UiText>(c.countLabel)->Text(), std::to_string(7 + c.amount));
    EXPECT_NEAR(glm::distance(pickup.GetTransform().Position(), Pos("/PickupTarget")), 0.0f, 1e-4f);
    Frames(40);  // the fly text hides again
  }
  EXPECT_EQ(settings.Read("bantay"), 2);
  EXPECT_FALSE(Obj("/Canvas/Bantay").ActiveSelf());
}

TEST_F(PickupsTest, FirstBombPickupShowsTheTutorialHandAndItsAmount) {
  StartLevel();
  ASSERT_EQ(settings.Read("bantay"), 0);
  lk::Object& pickup = Obj("/Manager/Reveals/PickupBoom");
  pickup.GetTransform().SetPosition({2, -1, -7});
  pickup.Show();
  ASSERT_TRUE(RunUntil([&] { return !pickup.ActiveSelf(); }));
  EXPECT_EQ(OnDisk("bantay"), 1);
  EXPECT_TRUE(Obj("/Canvas/Bantay").ActiveSelf());
  EXPECT_EQ(OnDisk("countboom"), 3);
  // The amount as a fly text where the pickup arrived.
  lk::Object& fly = Obj("/FlyTexts/Fly1");
  EXPECT_TRUE(fly.ActiveSelf());
  EXPECT_EQ(fly.GetComponent<lk::UiText>()->Text(), "3");
}

TEST_F(PickupsTest, PickupLabelThatIsNoNumberPaysNothingWithOneLine) {
  for (const char* text : {"", "x", "3", "xx3", "x-3", "x3a", "x 3", "x12345678901"})
    EXPECT_FALSE(Coin::ParseAmount(text).has_value()) << '"' << text << '"';
  EXPECT_EQ(Coin::ParseAmount("x0"), 0);
  EXPECT_EQ(Coin::ParseAmount("+123456789"), 123456789);

  StartLevel();
  lk::Object& pickup = Obj("/Manager/Reveals/PickupFire");
  Obj("/Manager/Reveals/PickupFire/Label/Amount").GetComponent<lk::UiText>()->SetText("+two");
  pickup.GetTransform().SetPosition({2, -1, -7});
  pickup.Show();
  ASSERT_TRUE(RunUntil([&] { return !pickup.ActiveSelf(); }));
  EXPECT_EQ(settings.Read("countfire"), 0);
  EXPECT_FALSE(Obj("/FlyTexts/Fly1").ActiveSelf());
  int lines = 0;
  for (const std::string& line : log.Captured()) {
    if (line.find("/Manager/Reveals/PickupFire") == std::string::npos) continue;
    ++lines;
    EXPECT_NE(line.find("\"+two\""), std::string::npos) << line;
    EXPECT_TRUE(line.starts_with("warning: ")) << line;
  }
  EXPECT_EQ(lines, 1);
  log.ClearCaptured();
}

TEST_F(PickupsTest, UnlockThenItemGiftInWavesEachLetTheNextWaveCome) {
  StartLevel();
  Blast("Bum", Pos(kUziGift));
  Frames(1);
  Tap(Pos(kUziIcon));
  const std::string itemGift = "/Manager/Enemies/Wave2/GiftMember/Gift";
  ASSERT_TRUE(RunUntil([&] { return Obj("/Manager/Enemies/Wave2/GiftMember").ActiveSelf(); }));
  Obj("/Blasts/Bum").Hide();
  Frames(1);
  Blast("Bum", Pos(itemGift));
  Frames(1);
  lk::Object& pickup = Obj("/Manager/Reveals/PickupBoom");
  EXPECT_TRUE(pickup.ActiveSelf());
  // An item gift blocks nothing.
  EXPECT_FALSE(Shot::instance->isgift);
  ASSERT_TRUE(RunUntil([&] { return !pickup.ActiveSelf(); }));
  EXPECT_EQ(settings.Read("countboom"), 3);
  EXPECT_TRUE(Obj("/Manager/Enemies/Wave3/GiftMember").ActiveSelf());
}

}  // namespace
}  // namespace lanekeep::test
