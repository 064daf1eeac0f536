#include "platform/camera/Plane.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace lk {

Plane::Plane(const glm::vec3& normal, const glm::vec3& point) {
  const float length = glm::length(normal);
  normal_ = length > 0.0f ? normal / length : glm::vec3(0.0f, 0.0f, 1.0f);
  distance_ = -glm::dot(normal_, point);
}

float Plane::SignedDistance(const glm::vec3& point) const {
  return glm::dot(normal_, point) + distance_;
}

bool Plane::Raycast(const Ray& ray, float& distance) const {
  const float along = glm::dot(ray.direction, normal_);
  // Rays closer to parallel than this never meet the plane in any useful range.
  if (std::abs(along) < 1e-7f) {
    distance = 0.0f;
    return false;
  }
  distance = -SignedDistance(ray.origin) / along;
  return distance > 0.0f;
}

}  // namespace lk
