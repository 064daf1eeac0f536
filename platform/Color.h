// An RGBA colour with components in 0..1.
#pragma once

#include <glm/vec4.hpp>

namespace lk {

using Color = glm::vec4;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace lk
