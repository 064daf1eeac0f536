/*
 * Keeps one table of numeric limits, keyed by "Type.field" text, and turns a JSON value that
 * breaks them into a message. FieldRangeProblem gets the limit through FindFieldRange, walks the
 * value with FirstOutside and reports the first number that does not fit; a field with no entry
 * falls back to the general magnitude limit. A mutex guards the table during a lookup or a store,
 * and is released before the value is walked.
 */
#include "platform/FieldRanges.h"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/Format.h"

namespace lk {

namespace {

using Table = std::map<std::string, FieldRange, std::less<>>;

// Sizes in world units (the play field is about 19 by 11); speeds in units per second.
Table& Ranges() {
  // Built on the first call. Both ends are inclusive, so a camera size of 0.001 passes and 0 does
  // not.
  static Table table = {
      {"ContactArea.size", {0.0, 1000.0}},           {"ContactArea.radius", {0.0, 1000.0}},
      {"ContactArea.offset", {-1000.0, 1000.0}},     {"PhysicsBody.velocity", {-1000.0, 1000.0}},
      {"PhysicsBody.gravityScale", {-100.0, 100.0}}, {"Animator.speed", {-100.0, 100.0}},
      {"Camera.orthographicSize", {0.001, 10000.0}}, {"WorldCanvas.size", {0.0, 100000.0}},
  };
  return table;
}

std::mutex& RangesLock() {
  static std::mutex lock;
  return lock;
}

std::string Key(std::string_view typeName, std::string_view field) {
  return std::string(typeName) + "." + std::string(field);
}

std::string Shown(double value) {
  return std::abs(value) < 1e7 ? FormatFloat32(static_cast<float>(value)) : nlohmann::json(value).dump();
}

// The first number of the value outside [min, max], looking into lists and objects one level down (a
// vector, a list of numbers).
std::optional<double> FirstOutside(const nlohmann::json& value, double min, double max, int depth = 0) {
  if (value.is_number()) {
    const double number = value.get<double>();
    // Negated so that NaN, which fails both comparisons, counts as outside.
    if (!(number >= min && number <= max)) return number;
    return std::nullopt;
  }
  // The value itself is depth 0, so the 5 in [[5]] is still checked while the one in [[[5]]] is
  // passed over.
  if (depth >= 2 || !(value.is_array() || value.is_object())) return std::nullopt;
  for (const auto& item : value) {
    if (auto outside = FirstOutside(item, min, max, depth + 1)) return outside;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FieldRange> FindFieldRange(std::string_view typeName, std::string_view field) {
  std::lock_guard<std::mutex> guard(RangesLock());
  const Table& table = Ranges();
  auto it = table.find(Key(typeName, field));
  if (it == table.end()) return std::nullopt;
  // A copy, so the result stays usable after the lock is released and the entry is replaced.
  return it->second;
}

void SetFieldRange(std::string typeName, std::string field, FieldRange range) {
  std::lock_guard<std::mutex> guard(RangesLock());
  // A second call for the same key replaces the earlier range, built-in ones included.
  Ranges()[Key(typeName, field)] = range;
}

std::optional<std::string> FieldRangeProblem(std::string_view typeName, std::string_view field,
                                             const nlohmann::json& value) {
  if (const std::optional<FieldRange> range = FindFieldRange(typeName, field)) {
    if (auto outside = FirstOutside(value, range->min, range->max)) {
      return "out of range: " + Shown(*outside) + " (this field takes " + Shown(range->min) + " to " +
             Shown(range->max) + ")";
    }
    // A field's own range stands in for the general limit, so it may also be wider than it.
    return std::nullopt;
  }
  if (auto outside = FirstOutside(value, -kMaxFieldMagnitude, kMaxFieldMagnitude)) {
    return "out of range: " + Shown(*outside) + " (no number field takes more than " +
           Shown(kMaxFieldMagnitude) + " either way)";
  }
  return std::nullopt;
}

}  // namespace lk
