/*
 * Turns JSON values into designer fields and back, and points copied references at the right
 * objects. A Read that meets an unsuitable value fills in `error` and returns false. References
 * are not settled while reading: a path goes to the load context with a callback that writes the
 * field, so the field must stay at its address until the callback has run. When a template is
 * copied, CopyRemap swaps references to the originals for their copies.
 */
#include "platform/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/TypeRegistry.h"

namespace lk {

Object* CopyRemap::Map(Object* object) const {
  if (!object) return nullptr;
  auto it = map_.find(object);
  return it == map_.end() ? object : it->second;
}

// The copy is found by position: a component at index 2 of the original's list gives index 2 of
// the copy's. If the owner was not copied, the component itself comes back; if the copy's list is
// too short, null.
Component* CopyRemap::Map(Component* component) const {
  if (!component) return nullptr;
  Object& owner = component->GetObject();
  Object* copy = Map(&owner);
  if (copy == &owner) return component;
  const auto& from = owner.Components();
  for (std::size_t i = 0; i < from.size() && i < copy->Components().size(); ++i) {
    if (from[i].get() == component) return copy->Components()[i].get();
  }
  return nullptr;
}

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& v, FieldLoadContext&, std::string& error) {
  if (!j.is_boolean()) {
    error = "expected true or false";
    return false;
  }
  v = j.get<bool>();
  return true;
}

bool FieldCodec<int>::Read(const nlohmann::json& j, int& v, FieldLoadContext&, std::string& error) {
  // Read in 64 bits before the range check, so 3000000000 is refused instead of being cut down.
  // 1.0 is refused too, as JSON keeps it as a float.
  if (j.is_number_integer()) {
    const auto wide = j.get<std::int64_t>();
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
      v = static_cast<int>(wide);
      return true;
    }
  } else if (j.is_number_unsigned() && j.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
    v = static_cast<int>(j.get<std::uint64_t>());
    return true;
  }
  error = "expected a whole number (32-bit)";
  return false;
}

bool FieldCodec<float>::Read(const nlohmann::json& j, float& v, FieldLoadContext&, std::string& error) {
  if (!j.is_number() || !std::isfinite(j.get<double>())) {
    error = "expected a number";
    return false;
  }
  v = j.get<float>();
  return true;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& v, FieldLoadContext&,
                                   std::string& error) {
  if (!j.is_string()) {
    error = "expected a string";
    return false;
  }
  v = j.get<std::string>();
  return true;
}

namespace {

// Fills N consecutive floats from an array of exactly N finite numbers. A failure part-way leaves
// the earlier ones written: [1, "x"] has already set out[0] to 1.
template <int N>
bool ReadNumbers(const nlohmann::json& j, float* out, std::string& error, const char* what) {
  if (!j.is_array() || j.size() != N) {
    error = std::string("expected ") + what;
    return false;
  }
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) {
      error = std::string("expected ") + what;
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

// Two hex digits make one channel: "#ff8000" gives 1, about 0.502 and 0, and alpha keeps its 1.
// `v` is written only after every pair has parsed.
bool ReadHexColour(const std::string& text, glm::vec4& v) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + i * 2;
    auto [end, ec] = std::from_chars(begin, begin + 2, value, 16);
    // from_chars stops at the first character that is no hex digit, so "1g" gives no error code;
    // the end check catches it.
    if (ec != std::errc() || end != begin + 2) return false;
    parts[i] = static_cast<float>(value) / 255.0f;
  }
  v = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

bool FieldCodec<glm::vec2>::Read(const nlohmann::json& j, glm::vec2& v, FieldLoadContext&,
                                 std::string& error) {
  return ReadNumbers<2>(j, &v.x, error, "[x, y]");
}

bool FieldCodec<glm::vec3>::Read(const nlohmann::json& j, glm::vec3& v, FieldLoadContext&,
                                 std::string& error) {
  if (j.is_array() && j.size() == 2) {
    v.z = 0.0f;
    return ReadNumbers<2>(j, &v.x, error, "[x, y] or [x, y, z]");
  }
  return ReadNumbers<3>(j, &v.x, error, "[x, y] or [x, y, z]");
}

bool FieldCodec<glm::vec4>::Read(const nlohmann::json& j, glm::vec4& v, FieldLoadContext&,
                                 std::string& error) {
  static const char* kWhat = "a colour: [r, g, b], [r, g, b, a] in 0..1, or \"#rrggbb\" / \"#rrggbbaa\"";
  if (j.is_string()) {
    if (ReadHexColour(j.get<std::string>(), v)) return true;
    error = std::string("expected ") + kWhat;
    return false;
  }
  if (j.is_array() && j.size() == 3) {
    v.a = 1.0f;
    return ReadNumbers<3>(j, &v.r, error, kWhat);
  }
  return ReadNumbers<4>(j, &v.r, error, kWhat);
}

// Null and "" both give an empty path, which the callers take as no reference.
bool ReadReferencePath(const nlohmann::json& j, std::string& path, std::string& error) {
  if (j.is_null()) {
    path.clear();
    return true;
  }
  if (!j.is_string()) {
    error = "expected an object path (a string) or null";
    return false;
  }
  path = j.get<std::string>();
  return true;
}

nlohmann::json WriteReference(const Object* object) {
  if (!object || object->IsRemoved()) return nullptr;
  return object->Path();
}

// True means the JSON was well formed, not that the object exists; the field stays empty until the
// callback sets it.
bool FieldCodec<Ref<Object>>::Read(const nlohmann::json& j, Ref<Object>& v, FieldLoadContext& ctx,
                                   std::string& error) {
  std::string path;
  v.Reset();
  if (!ReadReferencePath(j, path, error)) return false;
  if (path.empty()) return true;
  ctx.DeferReference(path, [&v](Object& object, std::string&) {
    v = MakeRef(&object);
    return true;
  });
  return true;
}

nlohmann::json FieldCodec<Ref<Object>>::Write(const Ref<Object>& v) {
  return WriteReference(v.Get());
}

namespace {

// A whole number outside int's range is an error, not a float: 3000000000 fails while 1.5 passes.
// Booleans are refused too.
bool ReadArg(const nlohmann::json& j, MethodArg& arg, std::string& error) {
  if (j.is_null()) {
    arg = std::monostate{};
  } else if (j.is_number_integer() && j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
             j.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
    arg = j.get<int>();
  } else if (j.is_number_float()) {
    arg = j.get<float>();
  } else if (j.is_string()) {
    arg = j.get<std::string>();
  } else {
    error = "\"arg\": expected a whole number, a number, a string or null";
    return false;
  }
  return true;
}

bool ReadBindingObjectArg(const nlohmann::json& j, MethodBinding& v, FieldLoadContext& ctx,
                          std::string& error) {
  // An object argument is a path too.
  if (j.contains("argObject")) {
    std::string argPath;
    if (!ReadReferencePath(j["argObject"], argPath, error)) return false;
    if (!argPath.empty()) {
      // The callback runs after "arg" has been read, so an object argument replaces it.
      ctx.DeferReference(argPath, [&v](Object& object, std::string&) {
        v.arg = &object;
        return true;
      });
    }
  }
  return true;
}

}  // namespace

// Checks the keys and the method name, then treats the target in one of three ways: without a
// "target" it is the object being loaded, a null or empty one sets none, and a path is deferred.
bool FieldCodec<MethodBinding>::Read(const nlohmann::json& j, MethodBinding& v, FieldLoadContext& ctx,
                                     std::string& error) {
  if (!j.is_object()) {
    error = "expected {\"target\": path, \"method\": name, \"arg\": value}";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    if (key != "target" && key != "method" && key != "arg" && key != "component" && key != "argObject") {
      error = "unknown key \"" + key + "\" in a method binding";
      return false;
    }
  }
  if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty()) {
    error = "\"method\": expected a method name";
    return false;
  }
  v.method = j["method"].get<std::string>();
  v.component = j.value("component", std::string());
  if (j.contains("arg") && !ReadArg(j["arg"], v.arg, error)) return false;
  if (!j.contains("target") && ctx.LoadingObject()) {
    // No target: the binding calls the object it belongs to.
    v.target = MakeRef(ctx.LoadingObject());
  }
  // "." is kept only when there is no "target" and the loader does not know the object; it is then
  // deferred like any other path.
  std::string path = ".";
  if (j.contains("target") && !ReadReferencePath(j["target"], path, error)) return false;
  if (!j.contains("target") && v.target) path.clear();
  const std::string method = v.method;
  const std::string component = v.component;
  if (path.empty()) return ReadBindingObjectArg(j, v, ctx, error);
  // The two names are captured by value because the callback can outlive this call; `v` is
  // captured by reference and has to stay in place.
  ctx.DeferReference(path, [&v, method, component](Object& target, std::string& why) {
    for (const auto& c : target.Components()) {
      if ((component.empty() || c->Type().name == component) && c->Type().FindMethod(method)) {
        v.target = MakeRef(&target);
        return true;
      }
    }
    why = "no component of the target has a method \"" + method + "\"";
    return false;
  });
  return ReadBindingObjectArg(j, v, ctx, error);
}

// The argument's type picks the key: an object goes out as a path in "argObject", an empty
// argument writes no key, and anything else goes to "arg".
nlohmann::json FieldCodec<MethodBinding>::Write(const MethodBinding& v) {
  nlohmann::json out{{"target", WriteReference(v.target.Get())}, {"method", v.method}};
  if (!v.component.empty()) out["component"] = v.component;
  std::visit(
      [&out](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, Object*>) {
          out["argObject"] = WriteReference(a);
        } else if constexpr (!std::is_same_v<A, std::monostate>) {
          out["arg"] = a;
        }
      },
      v.arg);
  return out;
}

void FieldCodec<MethodBinding>::Copy(const MethodBinding& from, MethodBinding& to, const CopyRemap& remap) {
  to = from;
  // A binding to an object inside the template now calls its copy; a target or object argument
  // outside it stays as it was.
  to.target = MakeRef(remap.Map(from.target.Get()));
  if (auto* o = std::get_if<Object*>(&from.arg)) to.arg = remap.Map(*o);
}

}  // namespace lk
