/*
 * Looks up registered types, fields and methods by name, and prepares arguments for calls by
 * method name. Register fills a TypeInfo completely before Add takes ownership of it, so the
 * pointers the lookups hand out stay valid as long as the registry lives. ConvertArg produces the
 * exact kind that MethodInfo::call unpacks; std::get would throw on another one.
 */
#include "platform/TypeRegistry.h"

#include <cmath>
#include <stdexcept>

namespace lk {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an integer";
    case ArgKind::Float:
      return "a number";
    case ArgKind::String:
      return "a string";
    case ArgKind::Object:
      return "an object";
  }
  return "?";
}

// The first match wins, so of two fields with the same name the one declared earlier is found.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const MethodInfo& m : methods) {
    if (m.name == method) return &m;
  }
  return nullptr;
}

bool ConvertArg(const MethodArg& given, ArgKind wanted, MethodArg& out, std::string& error) {
  const bool none = std::holds_alternative<std::monostate>(given);
  switch (wanted) {
    case ArgKind::None:
      out = std::monostate{};
      return true;
    case ArgKind::Int:
      // A float loses its fraction toward zero: 2.7 gives 2 and -2.7 gives -2.
      if (none)
        out = 0;
      else if (auto* i = std::get_if<int>(&given))
        out = *i;
      else if (auto* f = std::get_if<float>(&given))
        out = static_cast<int>(std::trunc(*f));
      else
        break;
      return true;
    case ArgKind::Float:
      if (none)
        out = 0.0f;
      else if (auto* f = std::get_if<float>(&given))
        out = *f;
      else if (auto* i = std::get_if<int>(&given))
        out = static_cast<float>(*i);
      else
        break;
      return true;
    case ArgKind::String:
      if (none)
        out = std::string();
      else if (auto* s = std::get_if<std::string>(&given))
        out = *s;
      else
        break;
      return true;
    case ArgKind::Object:
      if (none)
        out = static_cast<Object*>(nullptr);
      else if (auto* o = std::get_if<Object*>(&given))
        out = *o;
      else
        break;
      return true;
  }
  error = std::string("the method takes ") + ArgKindName(wanted);
  return false;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // Registering the same type again under its name keeps the first TypeInfo and drops the new one,
  // so pointers already given out still hold.
  if (auto it = byName_.find(info->name); it != byName_.end()) {
    if (it->second->type != info->type) throw std::logic_error("two component types named " + info->name);
    return *it->second;
  }
  // The reference is taken before the move; the object keeps its address when byName_ takes over
  // its ownership.
  const TypeInfo& added = *info;
  byType_[info->type] = &added;
  byName_.emplace(info->name, std::move(info));
  return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : byName_)
    names.push_back(name);
  return names;
}

}  // namespace lk
