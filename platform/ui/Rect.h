// An axis-aligned rectangle in a 2D space with y up (UI canvas space: reference pixels).
#pragma once

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace lk {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  // Large enough to hold any canvas: the clip of what no scroll view clips.
  static Rect Unbounded() { return {glm::vec2(-1e30f), glm::vec2(1e30f)}; }
  // The rectangle spanned by two corners in any order.
  static Rect Spanning(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

  glm::vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  // Edges count as inside.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The overlap of two rectangles; empty (max below min) when they do not meet.
  Rect Intersect(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace lk
