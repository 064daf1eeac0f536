// The built-in player beside the wave's enemies: the tutorial's intro targets, the targets of a newly
// loaded scene, and the gifts with their unlock icons, dropped coins, the item UFO and the coin balloon
// that it takes only while no enemy presses; on the small levels of the autoplay fixture.
#include "game/misc/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/AutoPlayerFixture.h"
#include "game/arsenal/Shot.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/FlyUFO.h"
#include "game/items/FlyflowSin.h"
#include "game/level/ManagerScore.h"
#include "game/pickups/CoinEmnemy.h"
#include "game/pickups/FlyGift.h"
#include "game/pickups/UnlockIcon.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"

namespace lanekeep::test {
namespace {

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

// Each test below plays a pair of fixture levels: the same scene once with the goblin far from the house,
// leaving time to spare, and once with the goblin a few seconds from the house, which takes every action.
struct UrgencyCase {
  const char* scene;
  bool goblinNear;
};

void PrintTo(const UrgencyCase& c, std::ostream* os) {
  *os << c.scene;
}

std::string UrgencyName(const ::testing::TestParamInfo<UrgencyCase>& info) {
  return info.param.goblinNear ? "GoblinNearTheHouse" : "GoblinFarAway";
}

class AutoPlayerUrgencyTest : public AutoPlayerTest, public ::testing::WithParamInterface<UrgencyCase> {};

// A wave of a bomb gift and one goblin. The player shoots the gift open, taps the unlock icon once it has
// presented itself, and the icon flies to the bomb button: the wave ends and the next comes. With the goblin
// far from the house the gift comes first; with the goblin a few seconds from the house the goblin does.
class AutoPlayerGiftTest : public AutoPlayerUrgencyTest {};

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
  EXPECT_EQ(atGift, !GetParam().goblinNear) << "first press at (" << first.x << ", " << first.y << ")";
  if (GetParam().goblinNear) {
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
                         ::testing::Values(UrgencyCase{"level21", false}, UrgencyCase{"level22", true}),
                         UrgencyName);

// A coin lies dropped at the start, beside a tough goblin. Far from the house the goblin leaves time to
// spare: the player taps the coin once it has landed and it flies to the counter at once. A few seconds from
// the house the goblin takes every action, and the coin flies only by itself, after its 5 s. Either way it
// pays 10 once.
class AutoPlayerPickupTest : public AutoPlayerUrgencyTest {};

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
  if (!GetParam().goblinNear) {
    EXPECT_EQ(player->GetCounts().pickups, 1);
    EXPECT_LT(flewAfter, 2.5) << "the coin waited for its own flight";
  } else {
    EXPECT_EQ(player->GetCounts().pickups, 0);
    EXPECT_GT(flewAfter, CoinEmnemy::kLifeSeconds - 0.1)
        << "the coin was tapped with the goblin at the house";
  }
}

INSTANTIATE_TEST_SUITE_P(Urgency, AutoPlayerPickupTest,
                         ::testing::Values(UrgencyCase{"level24", false}, UrgencyCase{"level25", true}),
                         UrgencyName);

// The item UFO (the player owns the bomb, so it has a drop to give) and the coin balloon cross the sky
// beside a tough goblin. With the goblin far from the house the player shoots both, leading their flight:
// the UFO pays a bomb and the balloon 10 coins. With the goblin a few seconds from the house every shot
// goes to the goblin.
class AutoPlayerCarrierTest : public AutoPlayerUrgencyTest {};

TEST_P(AutoPlayerCarrierTest, ShootsTheUfoAndTheBalloonWhenNoEnemyPresses) {
  settings.Write("boom", 1);
  Play(GetParam().scene);
  const lk::Object& ufoObject = *Find("/Sky/ItemUFO");
  const FlyUFO& ufo = *ufoObject.GetComponent<FlyUFO>();
  const FlyflowSin& balloon = *Get<FlyflowSin>("/Sky/Balloon");
  Seconds(8.0);
  EXPECT_GT(FieldPresses().size(), 0u) << "the player did not play";
  if (!GetParam().goblinNear) {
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
                         ::testing::Values(UrgencyCase{"level26", false}, UrgencyCase{"level27", true}),
                         UrgencyName);

}  // namespace
}  // namespace lanekeep::test
