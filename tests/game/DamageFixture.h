// The damage fixture: the game on the real engine with the enemy, level, audio, weapon and item scripts,
// fixture scenes from tests/fixtures/game-damage and a fixed random seed. Blasts tagged like the player's
// ("bum", "bum2", "bum3", "bumboom", "bumfire", "itemtulanh") wait under /Level/Blasts; Hit() moves one
// and shows it anew, so that it touches what is there as a real trigger contact at the next physics step.
#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "game/EnemyFixture.h"  // SamePlace and the printing of positions
#include "game/GameFixture.h"
#include "game/audio/MusicManager.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiImage.h"

namespace lanekeep::test {

class DamageTest : public GameTest {
 protected:
  static constexpr std::uint32_t kSeed = 77031u;

  DamageTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-damage") {
    engine.Rng().Seed(kSeed);
  }

  // The fixture scenes are meant to be clean: a warning or an error points at a broken fixture or a script
  // reaching for something that is not there.
  void TearDown() override { ExpectCleanLog(); }

  // Loads "level<n>", lets the first wave spawn and start, and sets the damage values of a player with no
  // upgrades (the tests change them where they need others).
  void LoadLevel(int n) {
    Load("level" + std::to_string(n));
    Frames(2);
    ManagerItem& items = *ManagerItem::Instance;
    items.dameShotgun = 70.0f;
    items.dameUzi = 40.0f;
    items.dameM16 = 40.0f;
    items.dameBoom = 80.0f;
    items.dameFire = 10.0f;
    items.dameTulanh = 10.0f;
  }

  // The blast of `blast` ("Shotgun", "Uzi", "M16", "Bomb", "Fire", "Freezer") shown at `at` for two frames
  // (at least one physics step), then put away.
  void Hit(const std::string& blast, glm::vec3 at) {
    lk::Object* o = Find("/Level/Blasts/" + blast);
    ASSERT_NE(o, nullptr) << "no blast " << blast;
    o->Hide();
    o->GetTransform().SetPosition(at);
    o->Show();
    Frames(2);
    o->Hide();
  }
  // The same, `up` world units above the enemy's hit centre. Shotgun blasts burst in the plane z = 0, where
  // the shotgun's falloff is measured; the others at the enemy's depth.
  void HitAbove(const std::string& blast, const std::string& enemy, float up) {
    glm::vec3 at = Centre(enemy) + glm::vec3(0.0f, up, 0.0f);
    // The shotgun's impact blast and a thrown bomb land on the z = 0 plane the player aims at.
    if (blast == "Shotgun" || blast == "Bomb") at.z = 0.0f;
    Hit(blast, at);
  }

  GoblinControler& Enemy(const std::string& path) const {
    GoblinControler* enemy = Get<GoblinControler>(path);
    EXPECT_NE(enemy, nullptr) << "no enemy at " << path;
    return *enemy;
  }
  glm::vec3 Centre(const std::string& enemy) const {
    return Find(enemy)->Child(3)->GetTransform().Position();
  }
  std::string State(const std::string& path) const {
    auto* controller = Get<lk::Animator>(path);
    return controller ? controller->CurrentStateName() : "<no controller at " + path + ">";
  }
  std::string BodyState(const std::string& enemy) const { return State(enemy + "/Body"); }
  std::string BarState(const std::string& enemy) const { return State(enemy + "/Bar"); }
  float BarFill(const std::string& enemy) const {
    return Get<lk::UiImage>(enemy + "/Bar/Fill")->FillAmount();
  }
  float HouseFill() const { return Get<lk::UiImage>("/Level/Bars/House")->FillAmount(); }
  int Coins() const { return ManagerScore::Instance->scoreTarget; }
  ManagerEmnemy& Spawner() const { return *ManagerEmnemy::Instance; }
  bool InWave(const std::string& path) const {
    lk::Object* o = Find(path);
    for (const auto& ref : Spawner().SumEmnemyAttack)
      if (ref.Get() == o) return true;
    return false;
  }
  void SoundOn(bool on) { MusicManager::Instance->isSoundSetting = on; }
};

}  // namespace lanekeep::test
