// How each kind of designer field is read from a scene file, written to a dump and copied with a template.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/MethodBinding.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace lk {

// What a field reader needs from the scene loader: references are resolved once every object of the file
// exists, so that a field may name an object that comes later in the file.
class FieldLoadContext {
 public:
  virtual ~FieldLoadContext() = default;
  // `assign` gets the object that `path` names; it returns false (with a reason) when the object will not do.
  virtual void DeferReference(const std::string& path,
                              std::function<bool(Object&, std::string& error)> assign) = 0;
  // The object whose field is being read, when the loader knows it (a method binding without a target
  // calls this object).
  virtual Object* LoadingObject() const { return nullptr; }
};

// Maps objects of a copied template to their copies; objects outside the template map to themselves.
class CopyRemap {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Map(Object* object) const;
  Component* Map(Component* component) const;
  template <class C>
  C* Map(C* component) const {
    return static_cast<C*>(Map(static_cast<Component*>(component)));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static const char* Kind() { return "bool"; }
  static bool Read(const nlohmann::json& j, bool& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(bool v) { return v; }
  static void Copy(bool from, bool& to, const CopyRemap&) { to = from; }
};

template <>
struct FieldCodec<int> {
  static const char* Kind() { return "int"; }
  static bool Read(const nlohmann::json& j, int& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(int v) { return v; }
  static void Copy(int from, int& to, const CopyRemap&) { to = from; }
};

template <>
struct FieldCodec<float> {
  static const char* Kind() { return "float"; }
  static bool Read(const nlohmann::json& j, float& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(float v) { return v; }
  static void Copy(float from, float& to, const CopyRemap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
  static const char* Kind() { return "string"; }
  static bool Read(const nlohmann::json& j, std::string& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(const std::string& v) { return v; }
  static void Copy(const std::string& from, std::string& to, const CopyRemap&) { to = from; }
};

template <>
struct FieldCodec<glm::vec2> {
  static const char* Kind() { return "vec2"; }
  static bool Read(const nlohmann::json& j, glm::vec2& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(const glm::vec2& v) { return {v.x, v.y}; }
  static void Copy(const glm::vec2& from, glm::vec2& to, const CopyRemap&) { to = from; }
};

template <>
struct FieldCodec<glm::vec3> {
  static const char* Kind() { return "vec3"; }
  static bool Read(const nlohmann::json& j, glm::vec3& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
  static void Copy(const glm::vec3& from, glm::vec3& to, const CopyRemap&) { to = from; }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<glm::vec4> {
  static const char* Kind() { return "colour"; }
  static bool Read(const nlohmann::json& j, glm::vec4& v, FieldLoadContext&, std::string& error);
  static nlohmann::json Write(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
  static void Copy(const glm::vec4& from, glm::vec4& to, const CopyRemap&) { to = from; }
};

// A reference to an object: a path string (see the scene file format), or null.
template <>
struct FieldCodec<Ref<Object>> {
  static const char* Kind() { return "object"; }
  static bool Read(const nlohmann::json& j, Ref<Object>& v, FieldLoadContext& ctx, std::string& error);
  static nlohmann::json Write(const Ref<Object>& v);
  static void Copy(const Ref<Object>& from, Ref<Object>& to, const CopyRemap& remap) {
    to = MakeRef(remap.Map(from.Get()));
  }
};

// Path strings and JSON null, shared by the reference codecs.
bool ReadReferencePath(const nlohmann::json& j, std::string& path, std::string& error);
nlohmann::json WriteReference(const Object* object);

// A reference to a component: the path of its object; the component is the first of the field's type there.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static const char* Kind() { return "component"; }
  static bool Read(const nlohmann::json& j, Ref<C>& v, FieldLoadContext& ctx, std::string& error) {
    std::string path;
    v.Reset();
    if (!ReadReferencePath(j, path, error)) return false;
    if (path.empty()) return true;
    ctx.DeferReference(path, [&v](Object& object, std::string& why) {
      C* component = object.GetComponent<C>();
      if (!component) {
        why = "the object has no component of the field's type";
        return false;
      }
      v = MakeRef(component);
      return true;
    });
    return true;
  }
  static nlohmann::json Write(const Ref<C>& v) {
    C* c = v.Get();
    return WriteReference(c ? &c->GetObject() : nullptr);
  }
  static void Copy(const Ref<C>& from, Ref<C>& to, const CopyRemap& remap) {
    to = MakeRef(remap.Map(from.Get()));
  }
};

template <>
struct FieldCodec<MethodBinding> {
  static const char* Kind() { return "method binding"; }
  static bool Read(const nlohmann::json& j, MethodBinding& v, FieldLoadContext& ctx, std::string& error);
  static nlohmann::json Write(const MethodBinding& v);
  static void Copy(const MethodBinding& from, MethodBinding& to, const CopyRemap& remap);
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static std::string KindName() { return std::string("list of ") + FieldCodec<V>::Kind(); }
  static const char* Kind() {
    static const std::string kind = KindName();
    return kind.c_str();
  }
  static bool Read(const nlohmann::json& j, std::vector<V>& v, FieldLoadContext& ctx, std::string& error) {
    if (!j.is_array()) {
      error = std::string("expected a list of ") + FieldCodec<V>::Kind();
      return false;
    }
    v.clear();
    v.resize(j.size());  // sized once: deferred references keep pointing at these elements
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<V>::Read(j[i], v[i], ctx, error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
    }
    return true;
  }
  static nlohmann::json Write(const std::vector<V>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& item : v)
      out.push_back(FieldCodec<V>::Write(item));
    return out;
  }
  static void Copy(const std::vector<V>& from, std::vector<V>& to, const CopyRemap& remap) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i)
      FieldCodec<V>::Copy(from[i], to[i], remap);
  }
};

}  // namespace lk
