// What the engine can take, checked when a scene or prefab is loaded: a field named here must hold
// numbers within its range (every number of a list or vector field), so a value such as a contact-area
// size of 1e20 is refused at load with a line naming the file, object and field, instead of making the
// physics abort mid-level. Every other number field is held to ±kMaxFieldMagnitude (docs/scene-format.md).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

inline constexpr double kMaxFieldMagnitude = 1e6;

struct FieldRange {
  double min;
  double max;
};

// The range of "Type.field", when one is set. The engine's own component types come with theirs.
std::optional<FieldRange> FindFieldRange(std::string_view typeName, std::string_view field);
// Sets the range of "Type.field" for a game's own types (once, when the types are registered).
void SetFieldRange(std::string typeName, std::string field, FieldRange range);

// Why the value is out of the field's range (or beyond ±kMaxFieldMagnitude), or nothing when it fits.
std::optional<std::string> FieldRangeProblem(std::string_view typeName, std::string_view field,
                                             const nlohmann::json& value);

}  // namespace lk
