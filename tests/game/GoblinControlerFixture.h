// The enemy controller on the gear scene (tests/fixtures/game-enemies/level8): no waves, so the tests send
// the enemies out themselves, freeze them as a freezer blast would, and reach the gun rows' shells.
#pragma once

#include <string>

#include "game/EnemyFixture.h"
#include "game/enemies/GoblinControler.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace lanekeep::test {

class GoblinControlerTest : public EnemyTest {
 protected:
  void SetUp() override {
    Load("level8");
    Frames(1);
  }

  // What the spawner does: the target of the lane, then activation.
  GoblinControler& Send(const std::string& path, int lane, float speed) {
    GoblinControler& enemy = Enemy(path);
    enemy.speed = speed;
    enemy.SetTarget(Where("/Targets/T" + std::to_string(lane)), lane);
    Find(path)->Show();
    return enemy;
  }
  // What a freezer blast does to the walk and the body.
  void Freeze(const std::string& path) {
    GoblinControler& enemy = Enemy(path);
    enemy.istulanh = true;
    enemy.startmove = false;
    enemy.anim->SetTrigger("tulanh");
  }
  lk::Object& Shell(int n) const { return *Find("/RowHolder/Shells/Shell" + std::to_string(n)); }
  glm::vec3 Muzzle(const std::string& path) const { return Find(path)->Child(6)->GetTransform().Position(); }
  // Runs until `seconds` after `start` (game time).
  void Until(double start, double seconds) { Seconds(start + seconds - engine.GetTime().time); }
};

}  // namespace lanekeep::test
