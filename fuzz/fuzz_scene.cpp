// Fuzzes the scene loader with every component type of the game registered and the game's real prefabs
// on disk: any bytes as a scene file build into objects or are refused with lines naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"

namespace {

struct World {
  lk::Log log;
  lk::Engine engine{log};
  lanekeep::fuzz::FuzzFiles files;
  lk::SceneLoader* loader = nullptr;

  World() {
    log.SetSink(nullptr);
    lk::RegisterEngineTypes(engine.Types());
    lanekeep::RegisterGameTypes(engine.Types());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  world.files.memory["/fuzz/scene.json"] = std::string(reinterpret_cast<const char*>(data), size);
  // A loader per input: templates built from one input's references must not leak into the next.
  lk::SceneLoader loader(world.engine, world.files, LANEKEEP_ASSETS_DIR);
  auto build = loader.Begin("/fuzz/scene.json", "scenes/fuzz.json");
  build->BuildAll();
  if (!build->Finished()) __builtin_trap();
  if (build->Failed() && build->Errors().empty()) __builtin_trap();
  build->TakeRoots();
  return 0;
}
