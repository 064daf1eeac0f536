// An infinite plane in world space: the points p with dot(normal, p) + distance = 0.
#pragma once

#include <glm/vec3.hpp>

#include "platform/camera/Ray.h"

namespace lk {

class Plane {
 public:
  Plane() = default;
  // The plane through `point` facing `normal` (normalised here; a zero normal gives the z = 0 plane).
  Plane(const glm::vec3& normal, const glm::vec3& point);

  const glm::vec3& Normal() const { return normal_; }
  // The plane's signed distance from the origin along -normal.
  float Distance() const { return distance_; }
  // Signed distance of a point from the plane, positive on the side the normal faces.
  float SignedDistance(const glm::vec3& point) const;

  // Where the ray meets the plane. True with `distance` = how far along the ray; false when the ray runs
  // parallel to the plane (distance 0) or the plane lies behind its origin (distance negative).
  bool Raycast(const Ray& ray, float& distance) const;

 private:
  glm::vec3 normal_{0.0f, 0.0f, 1.0f};
  float distance_ = 0.0f;
};

}  // namespace lk
