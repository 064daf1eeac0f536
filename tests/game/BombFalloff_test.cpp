// A bomb dropped on a goblin does its full damage on every lane: the falloff is measured in the plane the
// player sees, not from the landing plane (z = 0) to the goblin's lane depth (-1.2 ... -5.2), which kept
// every bomb at 60 %. Played in the real level 2, with the thrower's own bomb blast.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>

#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "platform/Object.h"

namespace lanekeep::test {
namespace {

class BombFalloffTest : public GameTest {
 protected:
  BombFalloffTest() : GameTest(LANEKEEP_ASSETS_DIR) {}

  // Puts a goblin of the last wave, standing still, on lane `lane` at x, at the lane's depth.
  GoblinControler& StandOnLane(int lane, float x) {
    lk::Object* goblin = Find("/Waves/Wave6")->Child(static_cast<std::size_t>(lane - 1));
    const float y = 1.6f - 1.25f * static_cast<float>(lane - 1);
    goblin->GetTransform().SetPosition({x, y, -(static_cast<float>(lane) + 0.2f)});
    goblin->SetActive(true);
    return *goblin->GetComponent<GoblinControler>();
  }
  // Bursts the bomb blast at (x, y) of the landing plane.
  void Burst(glm::vec3 at) {
    lk::Object& blast = *Find("/Thrower/Blasts/Bomb");
    blast.SetActive(false);
    blast.GetTransform().SetPosition(at);
    blast.SetActive(true);
    Frames(3);
  }
};

TEST_F(BombFalloffTest, ABombOnTheGoblinDoesFullDamageOnEveryLaneAndSixtyPercentBeyondTheNearRange) {
  Load("level2");
  Frames(2);
  const float xs[] = {-3.0f, -0.5f, 2.0f, 4.5f, 7.0f};  // far enough apart that one blast touches one goblin
  for (int lane = 1; lane <= 5; ++lane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    GoblinControler& goblin = StandOnLane(lane, xs[lane - 1]);
    Frames(2);
    const float before = goblin.dameGoblin;
    const glm::vec3 centre = goblin.GetObject().Child(3)->GetTransform().Position();
    Burst({centre.x, centre.y, 0.0f});
    EXPECT_NEAR(goblin.dist, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(goblin.dameGoblin, before - 80.0f) << "a bomb on the goblin did not do its full 80";
    // 0.6 to the side: outside the full-damage range, the 60 % share.
    const float mid = goblin.dameGoblin;
    Burst({centre.x + 0.6f, centre.y, 0.0f});
    EXPECT_NEAR(goblin.dist, 0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(goblin.dameGoblin, mid - 48.0f);
  }
}

}  // namespace
}  // namespace lanekeep::test
