// The content checker's rules on what a level's waves hold and what its weapons need: every enemy type used
// has its death effect (and the witch her vanish puff), no wave member is saved active, no two members of a
// wave share a name, every enemy walks at a positive speed, and the Uzi and M16 pools hold as many bullets,
// flashes and blasts as a held trigger can have in use at once.
#pragma once

#include <string>
#include <vector>

namespace lk {
class Scene;
}

namespace lanekeep {

class ManagerEmnemy;

// Longest flight of a gun's bullet across the field (from the turret to the far right of lane 1 at the
// bullets' 17 units a second), in seconds: a held gun has this long / its fire interval bullets in the air.
inline constexpr float kLongestBulletFlight = 0.85f;

// Problem lines "object-path: field: problem" of the scene (the caller puts the scene name in front).
std::vector<std::string> CheckLevelContent(const lk::Scene& scene, const ManagerEmnemy& spawner);

// The bullets (and flashes and blasts) a pool needs for a gun firing every `interval` seconds.
int PoolNeeded(float interval, float shownSeconds);

}  // namespace lanekeep
