// The enemies of level 4 in their real prefabs and body controllers: the gun goblin walks to a stand point
// of its row and shells the house, the hat goblin loses its hat at a hurting shotgun hit and walks faster,
// the shield goblin's body controller raises the shield that stops shotgun hits, and the boss of the real
// level-4 scene enters 40 s in on lane 4.
//
// The engine reads the real assets (prefabs, controllers, scenes); the small levels of
// tests/fixtures/game-level4 place one wave of one enemy on spawn point P31 (lane 3) beside the real row
// holder of level 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "game/EnemyFixture.h"  // SamePlace and the printing of positions
#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/UiImage.h"

namespace lanekeep::test {
namespace {

const std::filesystem::path kFixtureScenes =
    std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-level4" / "scenes";

// Children of an enemy and of the row holder, as the code reaches them.
constexpr std::size_t kBodyChild = 0;
constexpr std::size_t kHitCentreChild = 3;
constexpr std::size_t kMuzzleChild = 6;
constexpr std::size_t kRowsChild = 1;
constexpr std::size_t kShellTargetsRow = 5;
constexpr std::size_t kStandPoints = 5;

// Lane 3 of level 4: spawn points at y -0.9, depth -3.2; lane 4's target for the boss.
constexpr float kLane3Y = -0.9f;
constexpr float kLane3Z = -3.2f;
constexpr float kShotgunDamage = 70.0f;
constexpr float kShellDamage = 0.02f;
constexpr float kFloatTolerance = 1e-4f;

class Level4EnemiesTest : public GameTest {
 protected:
  static constexpr std::uint32_t kSeed = 40404u;

  Level4EnemiesTest() : GameTest(LANEKEEP_ASSETS_DIR) {
    engine.Rng().Seed(kSeed);
    for (const char* scene : {"level41", "level42", "level43"})
      EXPECT_TRUE(systems->Scenes().AddSceneFile(kFixtureScenes / (std::string(scene) + ".json"))) << scene;
  }

  // The scenes are meant to be clean: a warning or an error points at a broken prefab, controller or scene.
  // The one exception is the real level's canvas, whose panels are laid out apart from its enemies: what
  // its controller finds missing there is the canvas's business, not the enemies'.
  void TearDown() override {
    for (const std::string& line : log.Captured()) {
      if (line.starts_with("error: /Canvas: Animator: anim/levelcanvas.json: ")) continue;
      if (line.starts_with("warning: ") || line.starts_with("error: ")) ADD_FAILURE() << "logged: " << line;
    }
  }

  // Loads a level, lets its first wave spawn and start, and gives the shotgun the damage of a player
  // without upgrades.
  void LoadLevel(const std::string& scene) {
    Load(scene);
    Frames(2);
    ASSERT_NE(ManagerItem::Instance, nullptr);
    ManagerItem::Instance->dameShotgun = kShotgunDamage;
  }

  GoblinControler& Enemy(const std::string& path) const {
    GoblinControler* enemy = Get<GoblinControler>(path);
    EXPECT_NE(enemy, nullptr) << "no enemy at " << path;
    return *enemy;
  }
  lk::Animator& Body(const std::string& enemy) const {
    return *Find(enemy)->Child(kBodyChild)->GetComponent<lk::Animator>();
  }
  float House() const { return Get<lk::UiImage>("/Bars/House")->FillAmount(); }

  // A shotgun blast `off` world units from the enemy's hit centre, in the plane z = 0 where the shotgun's
  // falloff is measured, shown for two frames (at least one physics step).
  void Shotgun(const std::string& enemy, glm::vec3 off = {0.0f, 0.0f, 0.0f}) {
    lk::Object* blast = Find("/Blasts/Shotgun");
    ASSERT_NE(blast, nullptr);
    glm::vec3 at = Find(enemy)->Child(kHitCentreChild)->GetTransform().Position() + off;
    at.z = 0.0f;
    blast->Hide();
    blast->GetTransform().SetPosition(at);
    blast->Show();
    Frames(2);
    blast->Hide();
  }
};

// The index of the stand point of lane 3's row that `at` stands on (x and y), or -1.
int StandPointAt(const lk::Object& holder, glm::vec3 at) {
  const lk::Object& row = *holder.Child(kRowsChild)->Child(2);
  for (std::size_t i = 0; i < row.ChildCount(); ++i) {
    const glm::vec3 p = row.Child(i)->GetTransform().Position();
    if (lk::SamePosition({p.x, p.y, at.z}, at)) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(Level4EnemiesTest, GunGoblinStandsInItsRowAndItsShellsHitTheHouse) {
  LoadLevel("level41");
  const std::string gunner = "/Waves/Wave1/Goblin12";
  GoblinControler& enemy = Enemy(gunner);
  const lk::Object& holder = *Find("/RowHolder");
  ASSERT_EQ(enemy.TrsN3Sum.size(), kStandPoints) << "lane 3's row of the first row set";
  ASSERT_EQ(enemy.TrsBulletSum.size(), 3u);
  const glm::vec3 laneTarget = Where("/Lanes/T3");
  EXPECT_FALSE(SamePlace(enemy.target, laneTarget)) << "its first SetSung sent it to its row instead";

  // It walks to a stand point of its row and stays at its lane's depth.
  ASSERT_TRUE(RunUntil([&] { return StandPointAt(holder, Where(gunner)) >= 0; }, 20.0));
  EXPECT_NEAR(Where(gunner).y, kLane3Y, kFloatTolerance);
  EXPECT_NEAR(Where(gunner).z, kLane3Z, kFloatTolerance);
  EXPECT_TRUE(enemy.startmove) << "a gun goblin never stops walking";

  // Its shell flies from the muzzle to a shell target on the house front and bursts there.
  lk::Object& shell = *enemy.TrsBulletSum.front().Get();
  ASSERT_TRUE(RunUntil([&] { return shell.ActiveSelf(); }, 10.0)) << "no shell fired";
  EXPECT_EQ(Body(gunner).CurrentStateName(), "attack");
  const glm::vec3 aim = shell.GetComponent<GunSung>()->pointTarget;
  const lk::Object& targets = *holder.Child(kRowsChild)->Child(kShellTargetsRow);
  bool aimedAtTarget = false;
  for (std::size_t i = 0; i + 1 < targets.ChildCount(); ++i)
    aimedAtTarget = aimedAtTarget || lk::SamePosition(targets.Child(i)->GetTransform().Position(), aim);
  EXPECT_TRUE(aimedAtTarget) << "the shell flies to one of the shell targets but the last";
  const float before = House();
  ASSERT_TRUE(RunUntil([&] { return lk::SamePosition(shell.GetTransform().Position(), aim); }, 5.0))
      << "the shell never arrived";
  EXPECT_NEAR(House(), before - kShellDamage, kFloatTolerance);
  // One of the bursts shows there (an earlier shell may have taken the first).
  const lk::Object& bursts = *Find("/RowHolder/ShellBlasts");
  const lk::Object* burst = nullptr;
  for (std::size_t i = 0; i < bursts.ChildCount(); ++i) {
    const lk::Object* b = bursts.Child(i);
    if (b->ActiveSelf() && lk::SamePosition(b->GetTransform().Position(), aim)) burst = b;
  }
  ASSERT_NE(burst, nullptr) << "no burst shown where the shell hit";

  // The firing clip's last event walks it on.
  EXPECT_TRUE(RunUntil([&] { return Body(gunner).CurrentStateName() == "walk"; }, 1.0));
  // The burst puts itself away, so the next shell has one to show.
  EXPECT_TRUE(RunUntil([&] { return !burst->ActiveSelf(); }, 2.5));
}

TEST_F(Level4EnemiesTest, GunGoblinMuzzleIsAtTheFrontOfItsMusket) {
  LoadLevel("level41");
  lk::Object& gunner = *Find("/Waves/Wave1/Goblin12");
  const glm::vec3 muzzle = gunner.Child(kMuzzleChild)->GetTransform().Position();
  // The goblin faces the house (smaller x): its shells leave ahead of it, above its feet.
  EXPECT_LT(muzzle.x, gunner.GetTransform().Position().x);
  EXPECT_GT(muzzle.y, gunner.GetTransform().Position().y);
}

TEST_F(Level4EnemiesTest, HatGoblinLosesItsHatAtAHurtingShotgunHitAndSpeedsUp) {
  LoadLevel("level42");
  const std::string goblin = "/Waves/Wave1/Goblin4";
  GoblinControler& enemy = Enemy(goblin);
  lk::Object& hat = *Find(goblin + "/Hat");
  ASSERT_EQ(enemy.MuObj.Get(), &hat);
  Seconds(1.0);

  // Hatted, it walks at 0.5 u/s.
  float x = Where(goblin).x;
  Seconds(1.0);
  EXPECT_NEAR(x - Where(goblin).x, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(Body(goblin).Speed(), 1.0f);

  // A shotgun contact that does no damage (1 u away) leaves the hat on.
  Shotgun(goblin, {1.2f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(enemy.dameGoblin, 140.0f);
  EXPECT_FALSE(enemy.ismu);

  // A full hit takes it to 70, below 100: the hat spins away up and to the right, then falls.
  Shotgun(goblin);
  EXPECT_FLOAT_EQ(enemy.dameGoblin, 140.0f - kShotgunDamage);
  EXPECT_TRUE(enemy.ismu);
  EXPECT_FLOAT_EQ(enemy.speed, 0.8f);
  EXPECT_FLOAT_EQ(Body(goblin).Speed(), 2.0f);
  EXPECT_EQ(hat.GetComponent<lk::Animator>()->CurrentStateName(), "flying");
  ASSERT_NE(hat.GetComponent<lk::PhysicsBody>(), nullptr);
  const glm::vec3 hatFrom = hat.GetTransform().Position();
  Seconds(0.3);
  EXPECT_GT(hat.GetTransform().Position().x, hatFrom.x);
  EXPECT_GT(hat.GetTransform().Position().y, hatFrom.y);
  EXPECT_NE(hat.GetTransform().LocalEulerAngles().z, 0.0f) << "the hat spins";
  Seconds(2.0);
  EXPECT_LT(hat.GetTransform().Position().y, hatFrom.y) << "and falls";

  // Hatless, it walks at 0.8 u/s.
  x = Where(goblin).x;
  Seconds(1.0);
  EXPECT_NEAR(x - Where(goblin).x, 0.8f, 0.01f);
}

TEST_F(Level4EnemiesTest, ShieldGoblinRaisesItsShieldThroughItsBodyControllerAndItStopsTheShotgun) {
  LoadLevel("level43");
  const std::string goblin = "/Waves/Wave1/Goblin5";
  GoblinControler& enemy = Enemy(goblin);
  lk::Object& shield = *Find(goblin + "/Body/Shield");
  EXPECT_EQ(Body(goblin).CurrentStateName(), "walk");
  EXPECT_FALSE(shield.ActiveSelf());

  // 5 s in, the shield goes up: the block pose with the shield shown, standing still.
  Seconds(5.1);
  EXPECT_EQ(Body(goblin).CurrentStateName(), "bat khien");
  EXPECT_TRUE(shield.ActiveSelf());
  EXPECT_FALSE(enemy.startmove);
  const glm::vec3 stoodAt = Where(goblin);
  Shotgun(goblin);
  EXPECT_FLOAT_EQ(enemy.dameGoblin, 160.0f) << "a raised shield stops the shotgun";
  Seconds(1.0);
  EXPECT_TRUE(SamePlace(Where(goblin), stoodAt));

  // 3 s later it lowers the shield and walks on, and the shotgun hurts it again.
  Seconds(2.0);
  EXPECT_EQ(Body(goblin).CurrentStateName(), "walk");
  EXPECT_FALSE(shield.ActiveSelf());
  EXPECT_TRUE(enemy.startmove);
  Shotgun(goblin);
  EXPECT_FLOAT_EQ(enemy.dameGoblin, 160.0f - kShotgunDamage);

  // And raises it again 8 s after the first time.
  Seconds(4.9);
  EXPECT_EQ(Body(goblin).CurrentStateName(), "bat khien");
}

TEST_F(Level4EnemiesTest, BossOfLevel4EntersFortySecondsInOnLaneFour) {
  Load("level4");
  lk::Object& boss = *Find("/Bosses/Goblin11");
  ASSERT_NE(ManagerEmnemy::Instance, nullptr);
  ASSERT_EQ(ManagerEmnemy::Instance->boss.Get(), &boss);
  const glm::vec3 start = boss.GetTransform().Position();
  Seconds(39.9);
  EXPECT_FALSE(boss.ActiveSelf());
  Seconds(0.2);
  ASSERT_TRUE(boss.ActiveSelf());
  GoblinControler& enemy = *boss.GetComponent<GoblinControler>();
  EXPECT_EQ(enemy.TypeNumber(), 11);
  EXPECT_TRUE(SamePlace(enemy.target, Where("/Lanes/T4")));
  EXPECT_EQ(enemy.indexhangsung, 3) << "the spawner gives the boss lane number 3";
  // Its full health is the boss prefab's, as the designer tuned it.
  const nlohmann::json prefab = nlohmann::json::parse(
      std::ifstream(std::filesystem::path(LANEKEEP_ASSETS_DIR) / "prefabs" / "Boss11.json"));
  float designed = 0.0f;
  for (const nlohmann::json& component : prefab["object"]["components"]) {
    if (component["type"] == "GoblinControler") designed = component.value("dameGoblin", 0.0f);
  }
  ASSERT_GT(designed, 0.0f);
  EXPECT_FLOAT_EQ(enemy.damestart, designed);

  // It walks straight along lane 4, at the lane's depth, slowly.
  Seconds(5.0);
  const glm::vec3 now = boss.GetTransform().Position();
  EXPECT_LT(now.x, start.x);
  EXPECT_NEAR(now.y, start.y, kFloatTolerance);
  EXPECT_NEAR(now.z, -4.2f, kFloatTolerance);
  EXPECT_NEAR(start.x - now.x, 5.0f * enemy.speed, 0.05f);
}

// Nobody shoots: the shield goblin and then the boss batter the house down and the level is lost.
TEST_F(Level4EnemiesTest, Level4IsLostWhenNobodyShoots) {
  Load("level4");
  lk::Animator& canvas = *Get<lk::Animator>("/Canvas");
  ASSERT_TRUE(RunUntil([&] { return canvas.CurrentStateName() == "lost"; }, 100.0))
      << "still " << canvas.CurrentStateName() << " after 100 s";
  EXPECT_EQ(Body("/Bosses/Goblin11").CurrentStateName(), "attack") << "the boss reached the house";
}

}  // namespace
}  // namespace lanekeep::test
