// Fuzzes the animation-controller loader: any bytes as a controller file give a controller or error lines
// naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/JsonText.h"
#include "platform/anim/AnimDataReader.h"
#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json document;
  std::string error;
  if (!lk::ParseJson(text, document, error)) return 0;
  lk::AnimDataReader reader("anim/fuzz.json");
  const auto controller = lk::AnimatorController::Parse(document, reader);
  if (!controller && reader.Errors().empty()) __builtin_trap();
  return 0;
}
