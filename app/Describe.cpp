#include "app/Describe.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "platform/Component.h"
#include "platform/EngineTypes.h"
#include "platform/Format.h"
#include "platform/TypeRegistry.h"

namespace lanekeep {

namespace {

// The argument's kind in the words of the field kinds.
const char* ArgName(lk::ArgKind arg) {
  switch (arg) {
    case lk::ArgKind::None:
      return "";
    case lk::ArgKind::Int:
      return "int";
    case lk::ArgKind::Float:
      return "float";
    case lk::ArgKind::String:
      return "string";
    case lk::ArgKind::Object:
      return "object";
  }
  return "";
}

// A default as a scene file would write it, with 32-bit floats at their shortest ("0.3", not the
// "0.30000001192092896" the widened double shows).
std::string Value(const nlohmann::json& value) {
  if (value.is_number_float()) return lk::FormatFloat32(value.get<float>());
  if (value.is_array()) {
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i)
      text += (i ? "," : "") + Value(value[i]);
    return text + "]";
  }
  return value.dump();
}

}  // namespace

std::string DescribeTypes(const lk::TypeRegistry& types) {
  std::string text;
  for (const std::string& name : types.Names()) {
    const lk::TypeInfo* info = types.Find(name);
    if (!info) continue;
    text += name + "\n";
    // A fresh component holds the defaults; it is never attached to an object, so only its fields are read.
    const std::unique_ptr<lk::Component> fresh = info->create();
    for (const lk::FieldInfo& field : info->fields) {
      text += "  " + field.name + " " + field.kind + " " + Value(field.dump(*fresh)) + "\n";
    }
    for (const lk::MethodInfo& method : info->methods) {
      text += "  method " + method.name + "(";
      text += ArgName(method.arg);
      text += ")\n";
    }
  }
  return text;
}

int RunDescribe() {
  lk::TypeRegistry types;
  lk::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  const std::string text = DescribeTypes(types);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace lanekeep
