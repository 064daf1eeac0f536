// The content checker's rules for the menu scene: the level map's 30 buttons with their four children, the
// shop's price labels that the scene supplies, and every panel the menu controller switches to.
#pragma once

#include <string>
#include <vector>

namespace lk {
class Scene;
}

namespace lanekeep {

// One "object-path: field: problem" line per problem of every menu controller in the scene; none for a scene
// without one.
std::vector<std::string> CheckMenuContent(const lk::Scene& scene);

}  // namespace lanekeep
