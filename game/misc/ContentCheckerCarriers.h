// The content checks of the flying carriers: the item UFO's waypoints, entry point and drop objects, the
// balloon's entry points, end point, coins and bar, and the arrival UFO, which UFO levels must have and no
// other level may have. Part of `lanekeep --check-content`.
#pragma once

#include <string>
#include <vector>

namespace lk {
class Scene;
}

namespace lanekeep {

class ContentCheckerCarriers {
 public:
  // Waypoints the item UFO needs: random targets 0 to 9 and the exit, entry 10.
  static constexpr std::size_t kUfoWaypoints = 11;

  // One line "object-path: field: problem" per problem of the level scene `scene`, named `sceneName`;
  // empty when the carriers are sound. A scene without a wave spawner is no level and gives nothing.
  static std::vector<std::string> Check(const lk::Scene& scene, const std::string& sceneName);
};

}  // namespace lanekeep
