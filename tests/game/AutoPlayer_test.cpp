// The built-in player on the real engine, headless, at a fixed frame time, on small fixture levels
// (tests/fixtures/game-autoplay). Everything it does is seen where a backend's input is seen: the pointer
// events the Input applies, and what the game then does with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/GameFixture.h"
#include "game/arsenal/Shot.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerScore.h"
#include "game/misc/AutoPlayer.h"
#include "game/pickups/CoinEmnemy.h"
#include "game/pickups/FlyGift.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace lanekeep::test {
namespace {

constexpr std::uint32_t kSeed = 20231;
constexpr std::size_t kHitCentreChild = 3;
// The fixture's goblins walk at this speed (world units per second) and start with this much health.
constexpr float kWalkSpeed = 0.5f;
constexpr float kTough = 5000.0f;

// One pointer event as the Input applied it, with what the game looked like then.
struct Applied {
  double time = 0.0;
  lk::PointerEvent event;
  // The UI control under it ("" for the play field) and whether the shotgun had a shell loaded.
  std::string ui;
  bool shellLoaded = false;
};

class AutoPlayerTest : public GameTest {
 protected:
  AutoPlayerTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-autoplay") {
    engine.Rng().Seed(kSeed);
  }
  void TearDown() override {
    if (handler_ != 0) systems->GetInput().RemoveEventHandler(handler_);
    player.reset();
    ExpectCleanLog();
  }

  // Loads the level and lets the player play it.
  void Play(const std::string& scene) {
    Load(scene);
    player = std::make_unique<AutoPlayer>(engine, systems->GetInput(), systems->Ui());
    handler_ = systems->GetInput().AddEventHandler([this](const lk::PointerEvent& event) {
      const lk::Object* control = systems->Ui().TargetAt(event.position);
      applied.push_back({engine.GetTime().time, event, control ? control->Path() : "", ShellLoaded()});
    });
  }

  static bool ShellLoaded() {
    const Shot* shot = Shot::instance;
    const lk::Object* icon = shot && !shot->IgShot.empty() ? shot->IgShot[0].Get() : nullptr;
    return icon && icon->ActiveInHierarchy();
  }
  // Presses on the play field, in order.
  std::vector<Applied> FieldPresses() const {
    std::vector<Applied> out;
    for (const Applied& a : applied) {
      if (a.event.action == lk::PointerAction::Down && a.ui.empty()) out.push_back(a);
    }
    return out;
  }
  int PressesOn(const std::string& control) const {
    return static_cast<int>(std::count_if(applied.begin(), applied.end(), [&](const Applied& a) {
      return a.event.action == lk::PointerAction::Down && a.ui == control;
    }));
  }
  glm::vec3 World(glm::vec2 screen) const { return lk::Camera::Main(engine)->ScreenToWorld(screen); }
  static glm::vec3 Centre(const lk::Object& enemy) {
    return enemy.Child(kHitCentreChild)->GetTransform().Position();
  }
  std::vector<lk::Object*> Wave() const {
    std::vector<lk::Object*> out;
    for (const auto& ref : ManagerEmnemy::Instance->SumEmnemyAttack)
      out.push_back(ref.Get());
    return out;
  }

  std::unique_ptr<AutoPlayer> player;
  std::vector<Applied> applied;

 private:
  int handler_ = 0;
};

TEST_F(AutoPlayerTest, ShootsTheEnemyNearestTheHouseLeadingItsWalk) {
  Play("level12");
  ASSERT_TRUE(RunUntil([&] { return !FieldPresses().empty(); }, 3.0)) << "no shot";
  const std::vector<lk::Object*> wave = Wave();
  ASSERT_EQ(wave.size(), 3u);
  const lk::Object* nearest = *std::min_element(wave.begin(), wave.end(), [](auto* a, auto* b) {
    return a->GetTransform().Position().x < b->GetTransform().Position().x;
  });
  EXPECT_EQ(player->Target(), nearest);
  // The press went ahead of the enemy's hit centre, toward the house, by its walk during the bullet's
  // flight (about half a second here).
  const glm::vec3 pressed = World(FieldPresses().front().event.position);
  const glm::vec3 centre = Centre(*nearest);
  EXPECT_NEAR(pressed.y, centre.y, 0.05f);
  EXPECT_GT(centre.x - pressed.x, 0.3f * kWalkSpeed);
  EXPECT_LT(centre.x - pressed.x, 1.0f * kWalkSpeed);

  // Each hit leaves it one hit's time less to shoot, so the first clip went to it until its hits had
  // bought it more time to spare than the next goblin has (that one walks this much longer to the house),
  // each hit landing full, and never more hits on another.
  const auto walk = [](const lk::Object* enemy) {
    const auto& goblin = *enemy->GetComponent<GoblinControler>();
    return glm::distance(enemy->GetTransform().Position(), goblin.target) / goblin.speed;
  };
  float lead = 1e9f;
  for (const lk::Object* other : wave) {
    if (other != nearest) lead = std::min(lead, walk(other) - walk(nearest));
  }
  const float expectedHits = std::floor((lead - AutoPlayer::kSameSlack) / AutoPlayer::kShotgunSecondsPerHit);
  ASSERT_GE(expectedHits, 2.0f) << "the fixture's goblins stand too close together";
  Seconds(2.0);
  const float full = ManagerItem::Instance->dameShotgun;
  const auto hits = [full](const lk::Object* enemy) {
    return (kTough - enemy->GetComponent<GoblinControler>()->dameGoblin) / full;
  };
  const float onNearest = hits(nearest);
  EXPECT_GE(onNearest, expectedHits);
  for (const lk::Object* enemy : wave) {
    EXPECT_FLOAT_EQ(hits(enemy), std::round(hits(enemy))) << enemy->Path() << ": a hit was not a full one";
    if (enemy != nearest) {
      EXPECT_LT(hits(enemy), onNearest) << enemy->Path();
    }
  }
}

// Two goblins side by side, as near the house: one of 100 health (two hits), one of 1000 (fifteen hits,
// about as long as its walk). The tough one has less time to spare and is shot first — nearness alone
// would pick the weaker — and the weak one is still shot down before it reaches the house.
TEST_F(AutoPlayerTest, ShootsTheToughEnemyFirstWhenItsWalkLeavesNoMoreTimeThanItsHitsNeed) {
  Play("level13");
  ASSERT_TRUE(RunUntil([&] { return !FieldPresses().empty(); }, 3.0)) << "no shot";
  const std::vector<lk::Object*> wave = Wave();
  ASSERT_EQ(wave.size(), 2u);
  const auto health = [](const lk::Object* enemy) {
    return enemy->GetComponent<GoblinControler>()->dameGoblin;
  };
  lk::Object* tough = health(wave[0]) > health(wave[1]) ? wave[0] : wave[1];
  lk::Object* weak = tough == wave[0] ? wave[1] : wave[0];
  EXPECT_NEAR(tough->GetTransform().Position().x, weak->GetTransform().Position().x, 0.05f);
  EXPECT_EQ(player->Target(), tough);
  Seconds(2.0);
  EXPECT_LT(health(tough), 1000.0f);
  EXPECT_FLOAT_EQ(health(weak), 100.0f) << "hits went to the weak one first";

  GoblinControler& weakGoblin = *weak->GetComponent<GoblinControler>();
  ASSERT_TRUE(RunUntil([&] { return weakGoblin.isdie || !weakGoblin.startmove; }, 20.0));
  EXPECT_TRUE(weakGoblin.isdie) << "the weak goblin reached the house at x "
                                << weak->GetTransform().Position().x;
}

TEST_F(AutoPlayerTest, PressesOnlyWithAShellLoadedAndNoFasterThanTheShotgunFires) {
  Play("level14");
  bool emptied = false;       // the clip ran empty after the first press
  bool pressedAgain = false;  // and a press came after that
  std::size_t seen = 0;
  const double until = engine.GetTime().time + 14.0;
  while (engine.GetTime().time < until) {
    engine.Frame(kFrame);
    const std::size_t presses = FieldPresses().size();
    if (emptied && presses > seen) pressedAgain = true;
    if (presses > 0 && !ShellLoaded()) emptied = true;
    seen = presses;
  }
  const std::vector<Applied> presses = FieldPresses();
  ASSERT_GE(presses.size(), 7u) << "more than one clip fired";
  EXPECT_TRUE(emptied);
  EXPECT_TRUE(pressedAgain) << "no press after the reload";
  const float gap = Shot::instance->msBetweenShots;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    EXPECT_TRUE(presses[i].shellLoaded)
        << "press " << i << " at t=" << presses[i].time << " with an empty clip";
    if (i > 0) {
      EXPECT_GT(presses[i].time - presses[i - 1].time, gap - 1e-4) << "press " << i;
    }
  }
  EXPECT_EQ(player->GetCounts().shots, static_cast<int>(presses.size()));
}

TEST_F(AutoPlayerTest, ChangesToTheUziWhenTheShotgunIsEmptyAndBackWhenTheUziStockIsGone) {
  settings.Write("countgun2", 5);
  Play("level14");
  ASSERT_TRUE(RunUntil([] { return Shot::instance->indexgun == 2; }, 10.0)) << "never took the Uzi";
  EXPECT_FALSE(ShellLoaded()) << "the shotgun still had shells";
  EXPECT_EQ(PressesOn("/Canvas/UziButton"), 1);
  EXPECT_EQ(player->GetCounts().switches, 1);

  ASSERT_TRUE(RunUntil([] { return Shot::instance->indexgun == 1; }, 10.0)) << "never went back";
  EXPECT_EQ(settings.Read("countgun2"), 0) << "changed back with Uzi ammunition left";
  EXPECT_EQ(PressesOn("/Canvas/ShotGunButton"), 1);
  EXPECT_EQ(PressesOn("/Canvas/M16Button"), 0) << "no M16 stock";
  EXPECT_EQ(player->GetCounts().switches, 2);
}

struct ThrowCase {
  const char* scene;
  bool throws;
};

class AutoPlayerThrowTest : public AutoPlayerTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(AutoPlayerThrowTest, ThrowsTheBombAtAClusterOfThreeOnly) {
  settings.Write("countboom", 1);
  Play(GetParam().scene);
  Seconds(4.0);
  EXPECT_GT(FieldPresses().size(), 0u) << "the player did not play";
  if (!GetParam().throws) {
    EXPECT_EQ(settings.Read("countboom"), 1);
    EXPECT_EQ(player->GetCounts().throws, 0);
    EXPECT_EQ(PressesOn("/Canvas/BoomButton"), 0);
    return;
  }
  EXPECT_EQ(settings.Read("countboom"), 0);
  EXPECT_EQ(player->GetCounts().throws, 1);
  ASSERT_EQ(PressesOn("/Canvas/BoomButton"), 1);
  // The press on the button was dragged to the cluster and released there, where the bomb went.
  const auto press = std::find_if(applied.begin(), applied.end(), [](const Applied& a) {
    return a.event.action == lk::PointerAction::Down && a.ui == "/Canvas/BoomButton";
  });
  const auto release = std::find_if(press, applied.end(),
                                    [](const Applied& a) { return a.event.action == lk::PointerAction::Up; });
  ASSERT_NE(release, applied.end());
  const glm::vec3 landing = World(release->event.position);
  glm::vec2 mean(0.0f);
  for (const lk::Object* enemy : Wave())
    mean += glm::vec2(Centre(*enemy)) / 3.0f;
  // The cluster has walked on by at most 4 s × 0.3 u/s since.
  EXPECT_LT(glm::distance(glm::vec2(landing), mean), 1.5f)
      << "released at (" << landing.x << ", " << landing.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Clusters, AutoPlayerThrowTest,
                         ::testing::Values(ThrowCase{"level17", true}, ThrowCase{"level19", false}),
                         [](const auto& info) {
                           return std::string(info.param.throws ? "ThreeClose" : "TwoApart");
                         });

struct ReviveCase {
  int coins;
  int revives;
};

class AutoPlayerReviveTest : public AutoPlayerTest, public ::testing::WithParamInterface<ReviveCase> {};

// The fixture's goblins stand at the house and bring it down in two blows, one wave after the other, so a
// paid revive is followed by a second offer.
TEST_P(AutoPlayerReviveTest, TapsReviveOnlyWhenTheCoinsPayForIt) {
  settings.Write("coinsum", GetParam().coins);
  Play("level20");
  ASSERT_TRUE(RunUntil([] { return ManagerScore::Instance->isload; }, 60.0)) << "the level never ended";
  const ManagerScore& score = *ManagerScore::Instance;
  EXPECT_FALSE(score.iswin);
  EXPECT_EQ(player->GetCounts().revives, GetParam().revives);
  EXPECT_EQ(PressesOn("/Canvas/RevivePanel/Revive"), GetParam().revives);
  EXPECT_EQ(settings.Read("coinsum"), GetParam().coins - GetParam().revives * 800 + 2 * score.scoreTarget);
  // Nothing more comes once the level has paid out (a tap under way is finished first).
  Frames(3);
  EXPECT_TRUE(player->Stopped());
  const std::size_t events = applied.size();
  Seconds(1.0);
  EXPECT_EQ(applied.size(), events);
}

INSTANTIATE_TEST_SUITE_P(Coins, AutoPlayerReviveTest,
                         ::testing::Values(ReviveCase{800, 1}, ReviveCase{799, 0}),
                         [](const auto& info) { return "Coins" + std::to_string(info.param.coins); });

// The tutorial: three intro targets stand in the field and no wave comes until all three are hit. The
// player shoots each once, the first wave comes, and it plays on against that wave.
TEST_F(AutoPlayerTest, ShootsTheThreeIntroTargetsAndThenTheFirstWave) {
  Play("level1");
  const ManagerEmnemy& spawner = *ManagerEmnemy::Instance;
  ASSERT_TRUE(RunUntil([&] { return !spawner.SumEmnemyAttack.empty(); }, 20.0))
      << "the first wave never came";
  EXPECT_EQ(spawner.countObj, 0);
  EXPECT_EQ(player->GetCounts().intros, 3) << "a target was shot twice or one was left";
  const std::vector<std::string> targets = {"/Intro/Intro1", "/Intro/Intro2", "/Intro/Intro3"};
  for (const std::string& path : targets) {
    const lk::Object* target = Find(path);
    ASSERT_NE(target, nullptr) << path;
    EXPECT_FALSE(target->ActiveSelf()) << path << " still stands";
  }
  // Each press before the wave went onto a target's board (its contact area, 1.1 square above the feet).
  const std::vector<Applied> before = FieldPresses();
  ASSERT_EQ(before.size(), 3u);
  for (const Applied& press : before) {
    const glm::vec3 at = World(press.event.position);
    const bool onABoard = std::any_of(targets.begin(), targets.end(), [&](const std::string& path) {
      const glm::vec3 feet = Find(path)->GetTransform().Position();
      return std::abs(at.x - feet.x) < 0.55f && std::abs(at.y - (feet.y + 0.92f)) < 0.55f;
    });
    EXPECT_TRUE(onABoard) << "a press at (" << at.x << ", " << at.y << ") hit no board";
  }
  // Then the wave's goblin is shot down.
  GoblinControler& goblin = *Wave().front()->GetComponent<GoblinControler>();
  ASSERT_TRUE(RunUntil([&] { return goblin.isdie; }, 10.0)) << "the goblin of the first wave lives";
  EXPECT_EQ(player->GetCounts().intros, 3);
}

// The player looks for controls and targets again as soon as another scene is loaded, not only at its slow
// periodic look: right after the load it shoots the new scene's intro targets.
TEST_F(AutoPlayerTest, FindsTheTargetsOfANewlyLoadedSceneAtOnce) {
  Play("level12");
  ASSERT_TRUE(RunUntil([&] { return !FieldPresses().empty(); }, 3.0)) << "no shot";
  Load("level1");
  ASSERT_TRUE(RunUntil([&] { return ManagerEmnemy::Instance->countObj == 0; }, 4.0))
      << "the intro targets of the new scene were not shot: " << player->GetCounts().intros << " shots";
  EXPECT_EQ(player->GetCounts().intros, 3);
}

// A wave of a bomb gift and one goblin. The player shoots the gift open, taps the unlock icon once it has
// presented itself, and the icon flies to the bomb button: the wave ends and the next comes. With the goblin
// far from the house the gift comes first; with the goblin a few seconds from the house the goblin does.
struct GiftCase {
  const char* scene;
  bool goblinFirst;
};

class AutoPlayerGiftTest : public AutoPlayerTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(AutoPlayerGiftTest, OpensTheGiftAndTapsItsIconSoTheWaveEnds) {
  Play(GetParam().scene);
  const ManagerEmnemy& spawner = *ManagerEmnemy::Instance;
  lk::Object& box = *Find("/Waves/Wave1/Gift/Box");
  const FlyGift& gift = *box.GetComponent<FlyGift>();
  lk::Object& iconObject = *Find("/Manager/Reveals/UnlockBoom");
  const UnlockIcon& icon = *iconObject.GetComponent<UnlockIcon>();
  GoblinControler& goblin = *Find("/Waves/Wave1/Goblin1")->GetComponent<GoblinControler>();
  const lk::Object& next = *Find("/Waves/Wave2/Goblin2");

  // The first shot of the level goes to the gift, or to the goblin close to the house.
  ASSERT_TRUE(RunUntil([&] { return !FieldPresses().empty(); }, 3.0)) << "no shot";
  const glm::vec3 first = World(FieldPresses().front().event.position);
  const glm::vec3 boxCentre = box.GetTransform().Position() + glm::vec3(0.0f, 0.45f, 0.0f);
  const bool atGift = glm::distance(glm::vec2(first), glm::vec2(boxCentre)) < 0.45f;
  EXPECT_EQ(atGift, !GetParam().goblinFirst) << "first press at (" << first.x << ", " << first.y << ")";
  if (GetParam().goblinFirst) {
    ASSERT_TRUE(RunUntil([&] { return goblin.isdie || gift.isgift; }, 10.0));
    EXPECT_TRUE(goblin.isdie) << "the gift was opened while the goblin walked into the house";
  }

  ASSERT_TRUE(RunUntil([&] { return gift.isgift; }, 10.0)) << "the gift was never opened";
  EXPECT_EQ(settings.Read("boom"), 1);
  // Shooting waits for the icon; the player lets it present itself first, then taps it once.
  ASSERT_TRUE(RunUntil([&] { return icon.ismoveitem; }, 10.0)) << "the icon was never tapped";
  EXPECT_TRUE(icon.ismove) << "tapped before it presented itself, with no enemy pressing";
  EXPECT_EQ(player->GetCounts().icons, 1);
  EXPECT_EQ(player->GetCounts().gifts, 1);
  EXPECT_FALSE(Shot::instance->isgift) << "shooting still blocked";

  ASSERT_TRUE(RunUntil([&] { return next.ActiveSelf(); }, 20.0)) << "the gift's wave never ended";
  EXPECT_FALSE(iconObject.ActiveSelf());
  EXPECT_TRUE(goblin.isdie);
  EXPECT_EQ(std::count_if(spawner.SumEmnemyAttack.begin(), spawner.SumEmnemyAttack.end(),
                          [&](const auto& ref) { return ref.Get() == &next; }),
            1);
  EXPECT_EQ(player->GetCounts().icons, 1) << "the icon was tapped again";
}

INSTANTIATE_TEST_SUITE_P(Urgency, AutoPlayerGiftTest,
                         ::testing::Values(GiftCase{"level21", false}, GiftCase{"level22", true}),
                         [](const auto& info) {
                           return std::string(info.param.goblinFirst ? "GoblinNearTheHouse"
                                                                     : "GoblinFarAway");
                         });

// A coin lies dropped at the start, beside a tough goblin. Far from the house the goblin leaves time to
// spare: the player taps the coin once it has landed and it flies to the counter at once. A few seconds from
// the house the goblin takes every action, and the coin flies only by itself, after its 5 s. Either way it
// pays 10 once.
struct PickupCase {
  const char* scene;
  bool taps;
};

class AutoPlayerPickupTest : public AutoPlayerTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(AutoPlayerPickupTest, TapsADroppedCoinOnlyWithTimeToSpare) {
  Play(GetParam().scene);
  const double start = engine.GetTime().time;
  const CoinEmnemy& coin = *Get<CoinEmnemy>("/Drops/DropCoin/Coin");
  const lk::Object& entry = *Find("/Drops/DropCoin");
  double flewAfter = -1.0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (coin.isfly && flewAfter < 0.0) flewAfter = engine.GetTime().time - start;
        return !entry.ActiveSelf();
      },
      CoinEmnemy::kLifeSeconds + 2.0))
      << "the coin was never collected";
  EXPECT_EQ(ManagerScore::Instance->scoreTarget, CoinEmnemy::kCoins);
  EXPECT_GT(FieldPresses().size(), 0u) << "the player did not shoot the goblin";
  if (GetParam().taps) {
    EXPECT_EQ(player->GetCounts().pickups, 1);
    EXPECT_LT(flewAfter, 2.5) << "the coin waited for its own flight";
  } else {
    EXPECT_EQ(player->GetCounts().pickups, 0);
    EXPECT_GT(flewAfter, CoinEmnemy::kLifeSeconds - 0.1)
        << "the coin was tapped with the goblin at the house";
  }
}

INSTANTIATE_TEST_SUITE_P(Urgency, AutoPlayerPickupTest,
                         ::testing::Values(PickupCase{"level24", true}, PickupCase{"level25", false}),
                         [](const auto& info) {
                           return std::string(info.param.taps ? "GoblinFarAway" : "GoblinNearTheHouse");
                         });

// The item UFO (the player owns the bomb, so it has a drop to give) and the coin balloon cross the sky
// beside a tough goblin. With the goblin far from the house the player shoots both, leading their flight:
// the UFO pays a bomb and the balloon 10 coins. With the goblin a few seconds from the house every shot
// goes to the goblin.
struct CarrierCase {
  const char* scene;
  bool shoots;
};

class AutoPlayerCarrierTest : public AutoPlayerTest, public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(AutoPlayerCarrierTest, ShootsTheUfoAndTheBalloonWhenNoEnemyPresses) {
  settings.Write("boom", 1);
  Play(GetParam().scene);
  const lk::Object& ufoObject = *Find("/Sky/ItemUFO");
  const FlyUFO& ufo = *ufoObject.GetComponent<FlyUFO>();
  const FlyflowSin& balloon = *Get<FlyflowSin>("/Sky/Balloon");
  Seconds(8.0);
  EXPECT_GT(FieldPresses().size(), 0u) << "the player did not play";
  if (GetParam().shoots) {
    EXPECT_TRUE(ufo.iseam) << "the UFO was never hit";
    EXPECT_FALSE(ufoObject.ActiveSelf());
    EXPECT_EQ(settings.Read("countboom"), 1);
    EXPECT_TRUE(balloon.iseam) << "the balloon was never hit";
    EXPECT_EQ(ManagerScore::Instance->scoreTarget, FlyflowSin::kCoins);
    // Led shots: each carrier took one shot, or two at the most.
    EXPECT_GE(player->GetCounts().carriers, 2);
    EXPECT_LE(player->GetCounts().carriers, 4);
  } else {
    EXPECT_FALSE(ufo.iseam);
    EXPECT_TRUE(ufoObject.ActiveSelf());
    EXPECT_EQ(settings.Read("countboom"), 0);
    EXPECT_FALSE(balloon.iseam);
    EXPECT_EQ(player->GetCounts().carriers, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Urgency, AutoPlayerCarrierTest,
                         ::testing::Values(CarrierCase{"level26", true}, CarrierCase{"level27", false}),
                         [](const auto& info) {
                           return std::string(info.param.shoots ? "GoblinFarAway" : "GoblinNearTheHouse");
                         });

}  // namespace
}  // namespace lanekeep::test
