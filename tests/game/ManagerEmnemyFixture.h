// The spawner on its fixture layout (tests/fixtures/game-enemies): the waves of the layout in child order,
// their sizes, and a fixture with helpers for the health bars and the spawn points.
#pragma once

#include <string>
#include <vector>

#include "game/EnemyFixture.h"
#include "game/level/ManagerHeath.h"
#include "platform/Object.h"

namespace lanekeep::test {

using Names_t = std::vector<std::string>;

// The waves of the fixture layout, in child order; "Demo1" is its demonstration wave.
inline const Names_t kDemo1 = {"Goblin1 (3)", "GiftBoom"};
inline const Names_t kWave1 = {"Goblin1", "Goblin1 (2)"};
inline const Names_t kWave2 = {"Goblin1 (4)", "GiftCoin", "Goblin1 (5)"};
inline const Names_t kWave3 = {"GiftFire", "GiftGun2"};
inline const Names_t kWave4 = {"Goblin1 (6)"};
inline constexpr int kMembers = 10;
inline constexpr int kDemoMembers = 2;
// The progress marker's start-to-end distance in the fixture (local units).
inline constexpr float kMarkerRun = 6.0f;

class ManagerEmnemyTest : public EnemyTest {
 protected:
  ManagerHeath& Bars() const { return *ManagerHeath::instance; }
  lk::Object& Point(const std::string& name) const { return *Find("/Level/Points/" + name); }
  bool Active(const std::string& path) const { return Find(path)->ActiveSelf(); }
};

}  // namespace lanekeep::test
