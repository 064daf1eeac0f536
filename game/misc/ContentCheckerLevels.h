// The content checker's rules on what a level's waves hold and what its weapons need: every enemy type used
// has its death effect (and the witch her vanish puff), no wave member is saved active, no two members of a
// wave share a name, every enemy walks at a positive speed, and the Uzi and M16 pools hold as many bullets,
// flashes and blasts as a held trigger can have in use at once. Per level: the tutorial's hints and intro
// targets, the demonstration waves of the levels that drop them and their gift kind, the boss of level 18;
// and every image a scene names is drawn by the art manifest.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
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

// Problem lines "object-path: field: problem" for every sprite image (Sprite.image, UiImage.sprite) of the
// scene that the art manifest does not list; the game would draw nothing there.
std::vector<std::string> CheckImageNames(const lk::Scene& scene, const std::set<std::string>& artNames);

// The sprite names of an art manifest (its "sprites" entries' "name"); nothing when the file is missing or
// not a manifest (`error` then says why; empty for a missing file).
std::optional<std::set<std::string>> ReadArtNames(const std::filesystem::path& manifest, std::string& error);

// Levels the menu's level map opens ("level1" ... "level30").
inline constexpr int kCampaignLevels = 30;

// Problem lines "scene: catalog: problem" for each campaign level missing from a catalog that holds the
// menu ("StartGame"), whose level map opens every one of them. A catalog without the menu (a test yard)
// needs none.
std::vector<std::string> CheckCampaignScenes(const std::vector<std::string>& knownScenes);

// Problem lines "object-path: field: problem" for the enemy types a level uses (wave members and boss)
// that the roster under `assets` lacks: a type outside 1 to 18, or one without its prefab
// (prefabs/Goblin<N>.json, the king's Boss11.json) or its body controller (anim/Goblin<N>Body.json). A
// scene named "levelN" must also place the flying carriers (the Carriers prefab: item UFO and balloon).
std::vector<std::string> CheckRoster(const lk::Scene& scene, const ManagerEmnemy& spawner,
                                     const std::filesystem::path& assets);

// The bullets (and flashes and blasts) a pool needs for a gun firing every `interval` seconds.
int PoolNeeded(float interval, float shownSeconds);

}  // namespace lanekeep
