// Fuzzes the settings file: any bytes as settings.json load into a store (or are set aside as damaged)
// without a crash, and a loaded store holds only 32-bit values under the keys it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFiles.h"
#include "platform/Log.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lanekeep::fuzz::FuzzFiles files;
  files.memory["/fuzz/settings.json"] = std::string(reinterpret_cast<const char*>(data), size);
  lk::Log log;
  log.SetSink(nullptr);
  lk::Settings settings(files, "/fuzz", log);
  settings.Load();
  for (const auto& [key, value] : settings.Entries()) {
    if (settings.Read(key) != value) __builtin_trap();
  }
  return 0;
}
