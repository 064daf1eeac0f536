// The registration table of every component class: its data name, factory, fields and methods by name.
// One table per class drives loading from scene files, copying templates, the --dump output and calls by
// method name (buttons, animation events, delayed calls).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/ComponentCast.h"
#include "platform/FieldCodec.h"
#include "platform/MethodArg.h"

namespace lk {

class Component;
class Log;

struct FieldInfo {
  std::string name;
  std::string kind;
  // Reads a scene-file value into the field; references are queued on the context and resolved later.
  std::function<bool(Component&, const nlohmann::json&, FieldLoadContext&, std::string& error)> load;
  std::function<nlohmann::json(const Component&)> dump;
  std::function<void(const Component& from, Component& to, const CopyRemap&)> copy;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // What GetComponent has learned of this class's bases (the same for every component made from it).
  mutable CastCache casts;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

// Converts a call's argument to what the method takes. Numbers convert between int and float; a missing
// argument becomes the type's zero. Returns false (and says why) when the argument cannot be used.
bool ConvertArg(const MethodArg& given, ArgKind wanted, MethodArg& out, std::string& error);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Declares a designer field: its scene-file name and the member that holds it. The member may belong to
  // a base class of T.
  template <class V, class C>
  TypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or a base of it");
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldCodec<V>::Kind();
    field.load = [member](Component& c, const nlohmann::json& value, FieldLoadContext& ctx,
                          std::string& error) {
      return FieldCodec<V>::Read(value, static_cast<T&>(c).*member, ctx, error);
    };
    field.dump = [member](const Component& c) {
      return FieldCodec<V>::Write(static_cast<const T&>(c).*member);
    };
    field.copy = [member](const Component& from, Component& to, const CopyRemap& remap) {
      FieldCodec<V>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, remap);
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)()) {
    return AddMethod<C>(std::move(name), ArgKind::None, [fn](C& c, const MethodArg&) { (c.*fn)(); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(int)) {
    return AddMethod<C>(std::move(name), ArgKind::Int,
                        [fn](C& c, const MethodArg& a) { (c.*fn)(std::get<int>(a)); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(float)) {
    return AddMethod<C>(std::move(name), ArgKind::Float,
                        [fn](C& c, const MethodArg& a) { (c.*fn)(std::get<float>(a)); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(const std::string&)) {
    return AddMethod<C>(std::move(name), ArgKind::String,
                        [fn](C& c, const MethodArg& a) { (c.*fn)(std::get<std::string>(a)); });
  }
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)(Object*)) {
    return AddMethod<C>(std::move(name), ArgKind::Object,
                        [fn](C& c, const MethodArg& a) { (c.*fn)(std::get<Object*>(a)); });
  }

  // Adds the fields and methods of a registered base class's Describe.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    TypeBuilder<B> base(info_);
    B::Describe(base);
    return *this;
  }

 private:
  template <class C, class F>
  TypeBuilder& AddMethod(std::string name, ArgKind arg, F body) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base of it");
    MethodInfo method;
    method.name = std::move(name);
    method.arg = arg;
    method.call = [body](Component& c, const MethodArg& a) { body(static_cast<C&>(static_cast<T&>(c)), a); };
    info_.methods.push_back(std::move(method));
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
  T::Describe(b);
};

class TypeRegistry {
 public:
  // Registers T under its data name; T's static Describe (when it has one) declares its fields and methods.
  template <class T>
  const TypeInfo& Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (Describable<T>) {
      TypeBuilder<T> builder(*info);
      T::Describe(builder);
    }
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The names of every registered type, sorted.
  std::vector<std::string> Names() const;

 private:
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace lk
