// Checks the level scenes of the catalog against the layout the game's scripts rely on: it loads a scene
// through the scene manager (so bad data is reported by the loader with file, object and field) and then
// checks the lanes, the spawn points, the waves, the enemy names, the stand-point rows and shell pool of
// the gun enemies, the boss, the pools and the references the level cannot do without. Used by
// `lanekeep --check-content`.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lk {
class Engine;
}

namespace lanekeep {

class ContentChecker {
 public:
  // Lanes a level has, each with its lane target; spawn point names carry the lane digit 1 to this.
  static constexpr int kLanes = 5;

  // Loads `sceneName` from the catalog (replacing the loaded scenes), checks it and unloads it again. One
  // line "scene: object-path: field: problem" per problem; empty when the scene is sound. A scene without
  // a spawner only has to load; a menu scene is checked by CheckMenuContent.
  std::vector<std::string> CheckScene(lk::Engine& engine, const std::string& sceneName);

  // The sprite names of the art manifest; when known, every image a scene names must be one of them.
  std::optional<std::set<std::string>> artNames;
  // The assets the catalog came from; when known, every enemy type a level uses must have its prefab and
  // body controller there, and every level must place the flying carriers.
  std::optional<std::filesystem::path> assetsDir;

  // True when the catalog holds the menu scene ("StartGame"), whose level map opens the campaign.
  static bool HoldsTheMenu(const std::vector<std::string>& knownScenes);
  // Lines for what the catalog as a whole lacks (the campaign's levels, when it holds the menu).
  static std::vector<std::string> CheckCatalog(const std::vector<std::string>& knownScenes);
};

}  // namespace lanekeep
