// Fuzzes the scripted-input format: any text parses into entries or into line-numbered errors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  const lk::InputScript script = lk::InputScript::Parse(text, "fuzz.txt", errors);
  for (const std::string& line : errors) {
    if (line.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
  }
  (void)script;
  return 0;
}
