/*
 * Gives the marker script an empty description: no fields, no methods.
 */
#include "game/arsenal/CheckClickBoom.h"

namespace lanekeep {

void CheckClickBoom::Describe(lk::TypeBuilder<CheckClickBoom>&) {}

}  // namespace lanekeep
