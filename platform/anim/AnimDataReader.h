// Reads the values of one controller file and collects every problem in it as a line
// "anim/NAME.json: <where>: <field>: message", so that a level designer sees all of them at once.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldCodec.h"

namespace lk {

class AnimDataReader {
 public:
  explicit AnimDataReader(std::string label) : label_(std::move(label)) {}

  const std::string& Label() const { return label_; }
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Failed() const { return !errors_.empty(); }

  // `where` is the place in the file ("states[2]", "clips.walk.tracks[0]"); either part may be empty.
  void Error(std::string_view where, std::string_view field, std::string_view message);

  // True when `value` is a JSON object; otherwise reports it at `where`.
  bool ExpectObject(const nlohmann::json& value, std::string_view where, std::string_view field);
  // Reports every key of `object` that is not among `known` (a misspelt key would otherwise be ignored).
  void CheckKeys(const nlohmann::json& object, std::string_view where,
                 std::initializer_list<std::string_view> known);

  // Reads object[key] into `out` with the scene files' rules for that kind of value. A missing key leaves
  // `out` as it is and is an error only when `required`. False when the value is missing or bad.
  template <class V>
  bool Read(const nlohmann::json& object, std::string_view where, std::string_view key, V& out,
            bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) Error(where, key, "missing");
      return false;
    }
    return ReadValue(*it, where, key, out);
  }

  // Reads one value; on failure the error names `where` and `field`.
  template <class V>
  bool ReadValue(const nlohmann::json& value, std::string_view where, std::string_view field, V& out) {
    std::string error;
    NoReferences context;
    if (FieldCodec<V>::Read(value, out, context, error)) return true;
    Error(where, field, error);
    return false;
  }

 private:
  // Controller files name no objects by reference; the codecs used here never ask for one.
  class NoReferences : public FieldLoadContext {
   public:
    void DeferReference(const std::string&, std::function<bool(Object&, std::string&)>) override {}
  };

  std::string label_;
  std::vector<std::string> errors_;
};

}  // namespace lk
