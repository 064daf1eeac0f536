// Dropped coins and hearts, fly texts and self-hiding effects on the real engine, headless: a coin's hop,
// its own flight or the tapped one and what it pays, a heart's healing, and the texts and effects that
// show and hide themselves, through the fixture level of the pickups fixture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "game/PickupsFixture.h"
#include "game/arsenal/Shot.h"
#include "game/audio/MusicManager.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "game/menus/UIManaer.h"
#include "game/pickups/CoinEmnemy.h"
#include "game/pickups/FlyTextCoin.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

// ---- Dropped coins and hearts ----

class DropTest : public PickupsTest {
 protected:
  lk::Object& Entry() const { return Obj("/Drops/Coins/DropCoin"); }
  lk::Object& Heart() const { return Obj("/Drops/Hearts/DropHeart"); }
  CoinEmnemy& Coin() const { return *Get<CoinEmnemy>("/Drops/Coins/DropCoin/Coin"); }
  glm::vec3 CoinPos() const { return Pos("/Drops/Coins/DropCoin/Coin"); }
  // What the drop roll does with a coin roll: the first free entry, moved to the enemy's x and y.
  void DropCoinAt(glm::vec3 enemy) {
    for (uint32_t seed = 1;; ++seed) {
      lk::Random probe(seed);
      if (probe.Range(0, 100) <= 7) {  // rolls 0 to 7 drop a coin
        engine.Rng().Seed(seed);
        break;
      }
    }
    ManagerItem::Instance->CoinFlyEmnemy(enemy);
    ASSERT_TRUE(Entry().ActiveSelf());
  }
  int Score() const { return ManagerScore::Instance->scoreTarget; }
};

TEST_F(DropTest, UntappedCoinHopsLandsAndFliesAfterFiveSecondsPayingTenOnce) {
  StartLevel();
  DropCoinAt({2, -1, -3});
  // The entry keeps its own depth, in front of the shooting area.
  EXPECT_FLOAT_EQ(Entry().GetTransform().Position().z, -6.5f);
  const glm::vec3 dropped = CoinPos();
  EXPECT_EQ(Coin().po, dropped);
  Frames(6);
  EXPECT_GT(CoinPos().y, dropped.y);  // the hop
  EXPECT_LT(CoinPos().x, dropped.x);
  Seconds(3.0);
  // Landed on its pool entry's floor, not fallen out of the level.
  EXPECT_NEAR(CoinPos().y, dropped.y, 0.6f);
  EXPECT_FALSE(Coin().isfly);
  EXPECT_EQ(Score(), 0);
  ASSERT_TRUE(RunUntil([&] { return Coin().isfly; }));
  EXPECT_NEAR(engine.GetTime().time, 1.0 / 60 + 5.0 + 1.0 / 60, 0.05);
  EXPECT_EQ(Get<lk::PhysicsBody>("/Drops/Coins/DropCoin/Coin")->gravityScale, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return !Entry().ActiveSelf(); }));
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(Obj("/FlyTexts/Fly1").GetComponent<lk::UiText>()->Text(), "10");
  EXPECT_FALSE(Get<lk::Sprite>("/Drops/Coins/DropCoin/Coin")->Enabled());
  EXPECT_EQ(CoinPos(), dropped);  // back where it dropped, ready for the next drop
  Seconds(6.0);
  EXPECT_EQ(Score(), 10);
}

TEST_F(DropTest, TappedCoinFliesAtOnceAndPaysTenOnceTappedAgainOrNot) {
  StartLevel();
  DropCoinAt({2, -1, -3});
  Frames(3);
  Tap(CoinPos());
  Frames(1);
  EXPECT_TRUE(Coin().isfly);
  // The press reached the coin, not the shooting area behind it.
  EXPECT_FALSE(Shot::instance->touching);
  Release();
  Frames(2);
  ASSERT_TRUE(Entry().ActiveSelf());
  Tap(CoinPos());
  ASSERT_TRUE(RunUntil([&] { return !Entry().ActiveSelf(); }, 2.0));
  EXPECT_EQ(Score(), 10);
  Seconds(6.0);
  EXPECT_EQ(Score(), 10);

  // The entry is reused: the next drop hops again instead of flying at once, and pays again.
  DropCoinAt({-1, 0, -3});
  EXPECT_FALSE(Coin().isfly);
  EXPECT_TRUE(Get<lk::Sprite>("/Drops/Coins/DropCoin/Coin")->Enabled());
  Frames(1);
  EXPECT_FALSE(Coin().isfly);
  ASSERT_TRUE(RunUntil([&] { return !Entry().ActiveSelf(); }, 7.0));
  EXPECT_EQ(Score(), 20);
}

TEST_F(DropTest, CoinArrivingAfterThePayoutAddsNothing) {
  StartLevel();
  DropCoinAt({2, -1, -3});
  Frames(3);
  ManagerScore::Instance->scoreTarget = 7;
  ManagerScore::Instance->WinGame();
  const int paid = settings.Read("coinsum");
  Tap(CoinPos());
  ASSERT_TRUE(RunUntil([&] { return !Entry().ActiveSelf(); }, 2.0));
  EXPECT_EQ(Score(), 7) << "the coin reached the counter after the level was paid";
  EXPECT_EQ(settings.Read("coinsum"), paid);
  EXPECT_FALSE(Obj("/FlyTexts/Fly1").ActiveSelf()) << "no flying 10 for coins that are not paid";
}

TEST_F(DropTest, CoinBehindTheShootingAreaCannotBeTapped) {
  StartLevel();
  // At -5.4, between lane 5 and the shooting area at -6, the tap is the shooting area's.
  lk::Transform& entry = Entry().GetTransform();
  entry.SetPosition({entry.Position().x, entry.Position().y, -5.4f});
  DropCoinAt({2, -1, -3});
  Frames(3);
  Tap(CoinPos());
  Frames(1);
  EXPECT_FALSE(Coin().isfly);
  EXPECT_TRUE(Shot::instance->touching);
  Release();
  Frames(1);
}

TEST_F(DropTest, DroppedHeartHealsTheHouseAndPaysNoCoins) {
  StartLevel();
  Get<lk::UiImage>("/Canvas/House")->SetFillAmount(0.3f);
  lk::Transform& entry = Heart().GetTransform();
  entry.SetPosition({1, 0, entry.Position().z});
  Heart().Show();
  Frames(3);
  Tap(Pos("/Drops/Hearts/DropHeart/Heart"));
  ASSERT_TRUE(RunUntil([&] { return !Heart().ActiveSelf(); }, 2.0));
  EXPECT_TRUE(ManagerHeath::instance->isHeathItem);
  EXPECT_EQ(Score(), 0);
  EXPECT_FALSE(Obj("/FlyTexts/Fly1").ActiveSelf());
  Seconds(2.0);
  EXPECT_GT(Get<lk::UiImage>("/Canvas/House")->FillAmount(), 0.3f);
}

// ---- Fly texts and self-hiding effects ----

TEST_F(PickupsTest, FlyTextRisesAndHidesAfterHalfASecond) {
  StartLevel();
  UIManaer* ui = UIManaer::Instance;
  ASSERT_NE(ui, nullptr);
  ui->FlyTextGamePlay({1, 2, -7}, 10);
  ui->FlyTextGamePlay({3, 2, -7}, 25);
  lk::Object& first = Obj("/FlyTexts/Fly1");
  lk::Object& second = Obj("/FlyTexts/Fly2");
  EXPECT_EQ(second.GetComponent<lk::UiText>()->Text(), "25");
  EXPECT_TRUE(Get<FlyTextCoin>("/FlyTexts/Fly1")->ismove);
  Frames(12);
  EXPECT_NEAR(first.GetTransform().Position().y, 2.0f + 3.0f * 12 * kFrame, 1e-3f);
  EXPECT_FLOAT_EQ(first.GetTransform().Position().x, 1.0f);
  Seconds(0.5 - 12 * kFrame - 2 * kFrame);
  EXPECT_TRUE(first.ActiveSelf());
  Frames(3);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_FALSE(second.ActiveSelf());
  EXPECT_FALSE(Get<FlyTextCoin>("/FlyTexts/Fly1")->ismove);
}

TEST_F(PickupsTest, SelfHidingEffectPlaysWhileSoundIsOnAndHidesAfterOneSecond) {
  StartLevel();
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    MusicManager::Instance->isSoundSetting = sound;
    Played().ClearLog();
    lk::Object& effect = Obj("/Effect");
    effect.Show();
    Obj("/SilentEffect").Show();  // no sound set: shows and hides all the same
    EXPECT_EQ(Played().CountPlays("victory"), sound ? 1 : 0);
    Seconds(1.0 - 2 * kFrame);
    EXPECT_TRUE(effect.ActiveSelf());
    Frames(3);
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_FALSE(Obj("/SilentEffect").ActiveSelf());
  }
}

}  // namespace
}  // namespace lanekeep::test
