// The --dump output: the state of every loaded scene as JSON (objects in scene order with their world
// positions and every registered field of every component), so that whole runs can be compared.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace lk {

class Engine;
class FileLayer;

// {"frame", "time", "activeScene", "scenes": [{"name", "objects": [...]}]}. Each object: "path", "name",
// "tag", "active" (its own flag), "activeInHierarchy", "position" (world x, y, z) and "components", each
// {"type", "enabled", then one key per registered field}. Objects come depth-first in scene order; removed
// objects are left out. Keys keep this order. Numbers held as 32-bit floats are written in their shortest
// float form (0.1, not 0.10000000149011612); NaN and the infinities, which JSON cannot hold, are null.
nlohmann::ordered_json DumpScenes(const Engine& engine);

// The dump as text: indented by two spaces, ending in a newline. The same state gives the same bytes.
std::string SceneDumpText(const Engine& engine);

// Writes the dump through the file layer, atomically. False, with the reason in `error`, on failure.
bool WriteSceneDump(const Engine& engine, FileLayer& files, const std::filesystem::path& file,
                    std::string* error);

}  // namespace lk
