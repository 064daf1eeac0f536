// `lanekeep --describe`: a reference of every component type a scene file may use, with each field's
// scene-file name, kind and default value, read from the same field tables the loader uses.
#pragma once

#include <string>

namespace lk {
class TypeRegistry;
}

namespace lanekeep {

// The reference as text: one block per type, sorted by name; a line "  FIELD KIND DEFAULT" per field in
// the order the type declares them (the default is the field as a new component holds it, written as a
// scene file would), then "  method NAME(ARG)" for each method a button, animation event or delayed call
// may name.
std::string DescribeTypes(const lk::TypeRegistry& types);

// Prints the reference of the engine's and the game's types on standard output; the exit code (0).
int RunDescribe();

}  // namespace lanekeep
