// Field kinds of the UI components beyond the common ones: a fraction clamped to 0..1 and enumerations
// written by name in scene files.
#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/FieldCodec.h"

namespace lk {

// A value kept within 0..1 whatever it is set to (NaN becomes 0).
class UnitInterval {
 public:
  UnitInterval(float value = 0.0f) : value_(Clamp(value)) {}
  operator float() const { return value_; }
  float Get() const { return value_; }
  static float Clamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

 private:
  float value_;
};

template <>
struct FieldCodec<UnitInterval> {
  static const char* Kind() { return "float 0..1"; }
  // Values outside 0..1 are clamped, as setting them from code is.
  static bool Read(const nlohmann::json& j, UnitInterval& v, FieldLoadContext& ctx, std::string& error) {
    float f = 0.0f;
    if (!FieldCodec<float>::Read(j, f, ctx, error)) return false;
    v = UnitInterval(f);
    return true;
  }
  static nlohmann::json Write(const UnitInterval& v) { return v.Get(); }
  static void Copy(const UnitInterval& from, UnitInterval& to, const CopyRemap&) { to = from; }
};

// Specialise with `static constexpr std::pair<E, const char*> kValues[] = {...};` to make an enumeration
// a field kind written by name.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kValues;
};

template <class E>
const char* EnumName(E value) {
  for (const auto& [v, name] : EnumNames<E>::kValues) {
    if (v == value) return name;
  }
  return "?";
}

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> {
  static std::string Choices() {
    std::string out;
    for (const auto& entry : EnumNames<E>::kValues)
      out += (out.empty() ? "" : ", ") + std::string(entry.second);
    return out;
  }
  static const char* Kind() {
    static const std::string kind = "one of " + Choices();
    return kind.c_str();
  }
  static bool Read(const nlohmann::json& j, E& v, FieldLoadContext&, std::string& error) {
    if (!j.is_string()) {
      error = "expected one of " + Choices();
      return false;
    }
    const std::string given = j.get<std::string>();
    for (const auto& [value, name] : EnumNames<E>::kValues) {
      if (given == name) {
        v = value;
        return true;
      }
    }
    error = "\"" + given + "\" is not one of " + Choices();
    return false;
  }
  static nlohmann::json Write(E v) { return EnumName(v); }
  static void Copy(E from, E& to, const CopyRemap&) { to = from; }
};

}  // namespace lk
