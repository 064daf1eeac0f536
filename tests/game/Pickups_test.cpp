// Gifts, unlock icons, item pickups, dropped coins and hearts, fly texts and self-hiding effects on the real
// engine, headless, with the fixture level of tests/fixtures/game-pickups and the drop and fly-text prefabs
// the levels use (assets/prefabs).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "game/audio/MusicManager.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "game/menus/UIManaer.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinEmnemy.h"
#include "game/pickups/FlyGift.h"
#include "game/pickups/FlyTextCoin.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace lanekeep::test {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-pickups";

class PickupsTest : public GameTest {
 protected:
  // The real assets, for the drop and fly-text prefabs; the fixture level is added by file.
  PickupsTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  void TearDown() override { ExpectCleanLog(); }

  // Loads the fixture level and runs its first frame (starts; the first wave, the Uzi gift, is shown).
  void StartLevel() {
    ASSERT_TRUE(systems->Scenes().AddSceneFile(kFixtures / "scenes" / "level9.json"));
    Load("level9");
    Frames(1);
    ASSERT_NE(Shot::instance, nullptr);
  }

  lk::Object& Obj(const std::string& path) const {
    lk::Object* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  glm::vec3 Pos(const std::string& path) const { return Obj(path).GetTransform().Position(); }
  // Puts a blast of the fixture on `at` and shows it; its contact comes at the next physics step.
  void Blast(const std::string& name, glm::vec3 at) {
    lk::Object& blast = Obj("/Blasts/" + name);
    blast.GetTransform().SetPosition(at);
    blast.Show();
  }
  void Tap(glm::vec3 world) {
    const lk::Camera* camera = lk::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    const glm::vec2 screen = camera->WorldToScreen(world);
    systems->GetInput().Push({lk::PointerAction::Down, lk::PointerEvent::kMouse, screen});
    tapped_ = screen;
  }
  // Lifts the finger of the last tap (a tap is a press; the release changes nothing here).
  void Release() { systems->GetInput().Push({lk::PointerAction::Up, lk::PointerEvent::kMouse, tapped_}); }
  glm::vec2 tapped_{0.0f};
  int OnDisk(const std::string& key) {
    lk::Settings disk(files, dataDir, log);
    disk.Load();
    return disk.Read(key);
  }
  bool ShootingAreaOn() const { return Get<lk::ContactArea>("/Shot")->Enabled(); }
  // Where a control of the canvas shows, on the plane of depth z.
  glm::vec3 WorldOfControl(const std::string& path, float z) const {
    lk::Object& control = Obj(path);
    const lk::Canvas* canvas = lk::UiLayout::CanvasOf(control);
    glm::vec3 world = lk::Camera::Main(engine)->ScreenToWorld(
        canvas->CanvasToScreen(lk::UiLayout().Of(control).rect.Center()));
    world.z = z;
    return world;
  }
  // Runs frames until `done` holds, at most `limit` seconds; false when it never held.
  template <class F>
  bool RunUntil(F done, double limit = 10.0) {
    return GameTest::RunUntil(done, limit);
  }
  static constexpr const char* kUziGift = "/Manager/Enemies/Wave1/GiftMember/Gift";
  static constexpr const char* kUziIcon = "/Manager/Reveals/UnlockGun2";
};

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
