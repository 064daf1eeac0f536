// The enemies fixture: the game on the real engine with the enemy scripts and the level, weapon and item
// scripts they call, fixture scenes from tests/fixtures/game-enemies, a fixed random seed, and a record of
// the delayed calls made by name. Helpers reach the spawner and enemies and report waves done.
#pragma once

#include <algorithm>
#include <filesystem>
#include <glm/vec3.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameFixture.h"
#include "game/enemies/GoblinControler.h"
#include "game/enemies/ManagerEmnemy.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace lanekeep::test {

// Positions are equal when their squared distance is below 1e-10, as the engine compares them.
inline ::testing::AssertionResult SamePlace(const glm::vec3& a, const glm::vec3& b) {
  if (lk::SamePosition(a, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(a) << " is not at " << ::testing::PrintToString(b);
}

class EnemyTest : public GameTest {
 protected:
  static constexpr std::uint32_t kSeed = 20240611u;

  EnemyTest() : GameTest(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "game-enemies") {
    engine.Rng().Seed(kSeed);
    engine.SetTraceSink([this](std::string_view line) { trace.emplace_back(line); });
  }

  ManagerEmnemy& Spawner() const { return *ManagerEmnemy::Instance; }

  GoblinControler& Enemy(const std::string& path) const {
    GoblinControler* enemy = Get<GoblinControler>(path);
    EXPECT_NE(enemy, nullptr) << "no enemy at " << path;
    return *enemy;
  }
  // The state of an enemy's body controller.
  std::string BodyState(const std::string& path) const {
    lk::Object* enemy = Find(path);
    lk::Animator* body = enemy && enemy->Child(0) ? enemy->Child(0)->GetComponent<lk::Animator>() : nullptr;
    return body ? body->CurrentStateName() : "<no body controller at " + path + ">";
  }

  // Every member of the current wave reports completion, in wave order.
  void ReportWave() {
    const std::vector<lk::Ref<lk::Object>> wave = Spawner().SumEmnemyAttack;
    for (const auto& member : wave)
      Spawner().CompleteAttack(member.Get());
  }
  // Reports waves until the spawner has none left to send.
  void ReportAllWaves() {
    for (int guard = 0; guard < 20 && Spawner().indexcountspawn > 0; ++guard)
      ReportWave();
  }

  static std::vector<std::string> Names(const std::vector<lk::Ref<lk::Object>>& list) {
    std::vector<std::string> out;
    for (const auto& ref : list)
      out.push_back(ref ? ref->Name() : "<removed>");
    return out;
  }

  // How many delayed calls by name of `method` ("ManagerScore.WinGame") have run.
  int CallsOf(std::string_view method) const {
    const std::string needle = "call " + std::string(method) + " on ";
    return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const std::string& line) {
      return line.find(needle) != std::string::npos;
    }));
  }

  std::vector<std::string> trace;
};

}  // namespace lanekeep::test
