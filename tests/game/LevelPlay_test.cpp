// A whole small level played through the player's own input: scripted taps on the shooting area fire the
// shotgun, its blasts kill the goblins wave after wave, and the win pays the level and opens the next one.
//
// The fixture (tests/fixtures/game-play, scene level2) lays the shooting area nearer the camera than every
// lane (z = -6; lanes 1 to 5 stand at z = -1.2 to -5.2), so that a tap on a goblin reaches the shooting area
// and not the goblin's own contact area, and its house bar takes no pointer, so that it does not count as UI
// under every tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/level/ManagerScore.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"

namespace lanekeep::test {
namespace {

// Headless screens are 1280×720 and the fixture camera shows 10 world units of height at the origin:
// 72 pixels per unit, world (0, 0) at the centre.
constexpr float kPixelsPerUnit = 72.0f;
glm::vec2 ScreenOf(glm::vec3 world) {
  return {640.0f + world.x * kPixelsPerUnit, 360.0f - world.y * kPixelsPerUnit};
}

// The enemy's child that its hits are measured from.
constexpr std::size_t kHitCentreChild = 3;
// Frames between two taps: more than the shotgun's 0.2 s between shots.
constexpr int kFramesBetweenTaps = 20;
constexpr double kGameTimeLimit = 60.0;  // s
constexpr int kOpenLevelBefore = 1;
constexpr int kCoinSumBefore = 40;
constexpr int kFirstCompletionBonus = 100;

class LevelPlayTest : public GameTest {
 protected:
  LevelPlayTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-play") {
    engine.Rng().Seed(41017u);
  }

  // The fixture scene is meant to be clean: a warning or an error points at a broken fixture or a script
  // reaching for something that is not there.
  void TearDown() override { ExpectCleanLog(); }

  void Tap(lk::PointerAction action, glm::vec3 world) {
    systems->GetInput().Push({action, lk::PointerEvent::kMouse, ScreenOf(world)});
  }

  // The living goblin of the wave in play nearest the house (smallest x), or null.
  GoblinControler* Nearest() const {
    GoblinControler* nearest = nullptr;
    for (const auto& ref : ManagerEmnemy::Instance->SumEmnemyAttack) {
      lk::Object* member = ref.Get();
      GoblinControler* enemy = member ? member->GetComponent<GoblinControler>() : nullptr;
      if (!enemy || enemy->isdie || !member->ActiveInHierarchy()) continue;
      if (!nearest || member->GetTransform().Position().x < nearest->GetTransform().Position().x)
        nearest = enemy;
    }
    return nearest;
  }
};

TEST_F(LevelPlayTest, TappingAtTheGoblinsWinsTheLevelAndPaysIt) {
  settings.Write("openlevel", kOpenLevelBefore);
  settings.Write("coinsum", kCoinSumBefore);
  Load("level2");
  Frames(2);
  ASSERT_NE(ManagerEmnemy::Instance, nullptr);
  ASSERT_NE(ManagerScore::Instance, nullptr);
  ManagerEmnemy& spawner = *ManagerEmnemy::Instance;
  ManagerScore& score = *ManagerScore::Instance;
  ASSERT_EQ(spawner.SumEmnemyAttack.size(), 2u) << "the first wave brings two goblins";

  std::vector<const lk::Object*> seen;  // every goblin that walked in, in order of arrival
  std::vector<float> healthSeen;        // health of the tapped goblins below their start
  int taps = 0;
  const double until = engine.GetTime().time + kGameTimeLimit;
  while (!score.iswin && engine.GetTime().time < until) {
    for (const auto& ref : spawner.SumEmnemyAttack) {
      if (std::find(seen.begin(), seen.end(), ref.Get()) == seen.end()) seen.push_back(ref.Get());
    }
    GoblinControler* target = Nearest();
    if (target && target->dameGoblin < target->damestart) healthSeen.push_back(target->dameGoblin);
    if (target) {
      const glm::vec3 centre = target->GetObject().Child(kHitCentreChild)->GetTransform().Position();
      Tap(lk::PointerAction::Down, centre);
      Frames(1);
      Tap(lk::PointerAction::Up, centre);
      ++taps;
      Frames(kFramesBetweenTaps);
    } else {
      Frames(1);
    }
  }

  ASSERT_TRUE(score.iswin) << "no win after " << kGameTimeLimit << " s of game time and " << taps << " taps";
  EXPECT_TRUE(spawner.isEndGame);
  EXPECT_TRUE(spawner.SumEmnemyAttack.empty());
  // Both waves came, one after the other, and every goblin died of the shotgun's blasts.
  ASSERT_EQ(seen.size(), 3u);
  for (const lk::Object* goblin : seen) {
    const GoblinControler& enemy = *goblin->GetComponent<GoblinControler>();
    EXPECT_TRUE(enemy.isdie) << goblin->Path();
    EXPECT_LT(enemy.dameGoblin, 1.0f) << goblin->Path();
  }
  EXPECT_FALSE(healthSeen.empty()) << "a goblin was hurt before it died";
  // Each kill adds its coins to the level's target.
  EXPECT_EQ(score.scoreTarget, 3 * 2);
  EXPECT_EQ(settings.Read("openlevel"), 2);
  EXPECT_EQ(settings.Read("coinsum"), kCoinSumBefore + 2 * score.scoreTarget + kFirstCompletionBonus);
  EXPECT_EQ(Find("/Canvas")->GetComponent<lk::Animator>()->CurrentStateName(), "won");
}

// The win comes 2 s after the last goblin falls, not at once.
TEST_F(LevelPlayTest, TheWinFollowsTheLastKillTwoSecondsLater) {
  Load("level2");
  Frames(2);
  ManagerEmnemy& spawner = *ManagerEmnemy::Instance;
  ManagerScore& score = *ManagerScore::Instance;
  const double until = engine.GetTime().time + kGameTimeLimit;
  while (!spawner.isEndGame && engine.GetTime().time < until) {
    if (GoblinControler* target = Nearest()) {
      const glm::vec3 centre = target->GetObject().Child(kHitCentreChild)->GetTransform().Position();
      Tap(lk::PointerAction::Down, centre);
      Frames(1);
      Tap(lk::PointerAction::Up, centre);
    }
    Frames(1);
  }
  ASSERT_TRUE(spawner.isEndGame);
  EXPECT_FALSE(score.iswin);
  Seconds(1.9);
  EXPECT_FALSE(score.iswin);
  Seconds(0.2);
  EXPECT_TRUE(score.iswin);
}

}  // namespace
}  // namespace lanekeep::test
