/*
 * Collects problems found in JSON data as readable lines, so that several can be reported together
 * instead of stopping at the first.
 */
#include "platform/anim/AnimDataReader.h"

namespace lk {

// Empty parts are left out with their separator: without a field the line reads "label: where:
// message".
void AnimDataReader::Error(std::string_view where, std::string_view field, std::string_view message) {
  std::string line = label_;
  if (!where.empty()) line += ": " + std::string(where);
  if (!field.empty()) line += ": " + std::string(field);
  line += ": " + std::string(message);
  errors_.push_back(std::move(line));
}

bool AnimDataReader::ExpectObject(const nlohmann::json& value, std::string_view where,
                                  std::string_view field) {
  if (value.is_object()) return true;
  Error(where, field, "expected an object {...}");
  return false;
}

// Goes on after an unknown key, so one pass can report several; missing keys are not reported.
void AnimDataReader::CheckKeys(const nlohmann::json& object, std::string_view where,
                               std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known)
      found = found || k == key;
    if (!found) Error(where, key, "unknown key");
  }
}

}  // namespace lk
