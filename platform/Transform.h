// Position, rotation and scale of an object relative to its parent, and the world values derived from them.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace lk {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    Touch();
  }
  // Euler angles in degrees, applied z, then x, then y (the usual order of 2D/3D engines).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }

  // World values, through every parent.
  glm::mat4 LocalToWorld() const { return World(); }
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // The product of the scales down the chain (rotation ignored), as sprites and contact areas use it.
  glm::vec3 LossyScale() const;

  // The object's own axes in world space.
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::vec3 Forward() const;

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  // A number that changes whenever this transform's own values are set, and is never the same for two
  // transforms: an object whose chain of transforms up to its root shows the same numbers as before has not
  // moved, turned or scaled (physics uses this to leave unmoved areas alone).
  std::uint64_t Version() const { return version_; }

 private:
  const Transform* ParentTransform() const;
  void Touch() { version_ = NextVersion(); }
  static std::uint64_t NextVersion();
  // The world matrix, kept from the last time it was worked out while this transform's version, its parent
  // and the parent's own kept matrix are the same: a chain that did not move is not multiplied out again.
  // `stamp` gets a number that is different for every matrix worked out.
  const glm::mat4& World() const {
    std::uint64_t stamp = 0;
    return World(stamp);
  }
  const glm::mat4& World(std::uint64_t& stamp) const;

  Object& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t version_ = NextVersion();
  mutable glm::mat4 world_{1.0f};
  mutable std::uint64_t worldStamp_ = 0;  // 0: nothing kept yet
  mutable std::uint64_t worldVersion_ = 0;
  mutable const Transform* worldParent_ = nullptr;
  mutable std::uint64_t worldParentStamp_ = 0;
};

// Moves `current` toward `target` by at most `step` (world units), never past it.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float step);
// Two positions are equal when their squared distance is below 1e-10.
bool SamePosition(const glm::vec3& a, const glm::vec3& b);

}  // namespace lk
