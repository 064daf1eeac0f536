// The content checker's bands of what a level should hold. The loader already refuses values the engine
// cannot take (game/GameFieldRanges.cpp); these bands are narrower and say what a playable level holds: an
// enemy's health, speed, coins and blow, the spawn points beyond the right edge of the view and the lane
// targets in front of the house, the size of each wave, the size of each pool, the speeds of the bullets,
// items and carriers, and the boss's numbers. A value outside its band loads and runs, but is almost always
// a slip (a health of 10000, a spawn point inside the view, a pool of 5000 bullets). Part of
// `lanekeep --check-content`; docs/levels.md lists the bands.
#pragma once

#include <string>
#include <vector>

namespace lk {
class Scene;
}

namespace lanekeep {

class ManagerEmnemy;

// Lowest and highest sensible value, both allowed. Compared at the fields' own precision (float), so that a
// designer's 0.1 is inside a band that ends at 0.1.
struct Band {
  double low;
  double high;
  bool Holds(double value) const {
    const auto v = static_cast<float>(value);
    return v >= static_cast<float>(low) && v <= static_cast<float>(high);
  }
};

namespace bands {
// A wave enemy: health (GoblinControler.dameGoblin), walking speed (world units a second), the coins of
// a kill (CoinIndex), and the house fill one blow takes (the body's SetP.dameAttackHouse). Gun enemies
// fire shells instead of striking, so their blow may be 0.
inline constexpr Band kHealth{20, 1000};
inline constexpr Band kSpeed{0.2, 2.0};
inline constexpr Band kCoins{1, 30};
inline constexpr Band kBlow{0.002, 0.1};
inline constexpr Band kGunBlow{0, 0.1};
// The boss.
inline constexpr Band kBossHealth{300, 5000};
inline constexpr Band kBossSpeed{0.2, 1.0};
inline constexpr Band kBossCoins{10, 200};
inline constexpr Band kBossBlow{0.01, 0.2};
// Where a spawn point may stand, right of the view's right edge (x), and how far its height may be from
// its lane target's (y); where a lane target may stand, right of the view's left edge (the house stands
// at the left edge, its front about 3.4 units in).
inline constexpr Band kSpawnBeyondEdge{0.5, 6.0};
inline constexpr double kLaneHeightSlack = 0.3;
inline constexpr Band kTargetFromLeftEdge{3.0, 6.0};
// Enemies of a wave (its gifts not counted).
inline constexpr Band kWaveSize{1, 15};
// Entries of any pool: every one is built with the scene.
inline constexpr double kMostPoolEntries = 200;
// Bullets of the guns, the gun enemies' shells, flying coins, drops and unlock icons, the item UFO and
// the balloon (world units a second); the balloon's sway; the throw's angle (degrees) and gravity.
inline constexpr Band kBulletSpeed{5, 60};
inline constexpr Band kShellSpeed{1, 20};
inline constexpr Band kPickupSpeed{1, 40};
inline constexpr Band kDropDelay{0, 3};
inline constexpr Band kIconSpeed{6, 40};
inline constexpr Band kCarrierSpeed{0.3, 8};
inline constexpr Band kSwayMagnitude{0, 1.5};
inline constexpr Band kSwayFrequency{0, 10};
inline constexpr Band kThrowAngle{15, 75};
inline constexpr Band kThrowGravity{2, 40};
// The width-to-height ratio of the view the levels are laid out for, when the camera keeps none.
inline constexpr double kReferenceAspect = 16.0 / 9.0;
}  // namespace bands

// One line "object-path: field: problem" per value of the level outside its band (the caller puts the scene
// name in front); empty when every value is in its band.
std::vector<std::string> CheckLevelRanges(const lk::Scene& scene, const ManagerEmnemy& spawner);

}  // namespace lanekeep
