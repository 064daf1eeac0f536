/*
 * Works out world values by walking up the chain of parents, and turns world values handed in back
 * into local ones before storing them. The local position, rotation and scale are what is really
 * kept; each setter reaches Touch, whose new version number makes the kept world matrix stale.
 * Positions go through that matrix, while rotations and scales are multiplied up the chain
 * separately.
 */
#include "platform/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/Object.h"

namespace lk {

namespace {

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // z first, then x, then y: q = qy * qx * qz.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Brings an angle into the range from 0 up to 360. fmod keeps the sign, so -90 is still negative
// after it and becomes 270. From 359.9995 up the result is 0, so that rounding noise such as
// -0.0001 does not read as almost a full turn.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 359.9995f) d = 0.0f;
  return d;
}

// The extraction order has to match QuatFromEulerDegrees. The same turn can come back as other
// numbers, because x is found between -90 and 90 before wrapping: (100, 0, 0) reads back as about
// (80, 180, 180).
glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
  const glm::mat4 m = glm::mat4_cast(q);
  float y = 0.0f, x = 0.0f, z = 0.0f;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerDegreesFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = QuatFromEulerDegrees(degrees);
  Touch();
}

std::uint64_t Transform::NextVersion() {
  // Transforms live on the main thread; the count only has to differ from every earlier one.
  static std::uint64_t last = 0;
  // Counting starts at 1, which leaves 0 free to mean no kept matrix, or no parent.
  return ++last;
}

const Transform* Transform::ParentTransform() const {
  const Object* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

const glm::mat4& Transform::World(std::uint64_t& stamp) const {
  const Transform* parent = ParentTransform();
  std::uint64_t parentStamp = 0;
  const glm::mat4* parentWorld = parent ? &parent->World(parentStamp) : nullptr;
  // The parent's stamp is new each time its matrix is worked out again, so a change anywhere above
  // is noticed here on the next call. The parent pointer is compared as well, since version_
  // covers only this transform's own values.
  if (worldStamp_ == 0 || worldVersion_ != version_ || worldParent_ != parent ||
      worldParentStamp_ != parentStamp) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parentWorld ? *parentWorld * local : local;
    worldVersion_ = version_;
    worldParent_ = parent;
    worldParentStamp_ = parentStamp;
    worldStamp_ = NextVersion();
  }
  stamp = worldStamp_;
  return world_;
}

glm::vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* parent = ParentTransform();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
  Touch();
}

glm::quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* parent = ParentTransform();
  localRotation_ = parent ? glm::inverse(parent->Rotation()) * world : world;
  Touch();
}

glm::vec3 Transform::EulerAngles() const {
  return EulerDegreesFromQuat(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEulerDegrees(degrees));
}

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(World() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(World()) * glm::vec4(world, 1.0f));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float step) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  // Returning the target itself makes the arrival exact. The zero test matters for a negative
  // step, which would otherwise divide by zero when both points coincide.
  if (distance <= step || distance == 0.0f) return target;
  return current + delta / distance * step;
}

bool SamePosition(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace lk
