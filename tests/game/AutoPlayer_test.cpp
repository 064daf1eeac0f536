// The built-in player against the wave: which enemy it shoots and where, how fast it presses, when it
// changes guns, throws the bomb and pays for a revive; on the small levels of the autoplay fixture.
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
#include "game/items/ManagerItem.h"
#include "game/level/ManagerScore.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"

namespace lanekeep::test {
namespace {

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
void PrintTo(const ThrowCase& c, std::ostream* os) {
  *os << c.scene;
}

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

}  // namespace
}  // namespace lanekeep::test
