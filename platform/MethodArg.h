// The optional argument of a method called by name: none, an integer, a float, a string or an object.
#pragma once

#include <string>
#include <variant>

namespace lk {

class Object;

using MethodArg = std::variant<std::monostate, int, float, std::string, Object*>;

enum class ArgKind { None, Int, Float, String, Object };

const char* ArgKindName(ArgKind kind);

}  // namespace lk
