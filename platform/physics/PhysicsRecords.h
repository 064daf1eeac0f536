// The world's own records of its areas and bodies, its Box2D callbacks, and the values and small helpers
// its parts share (the world, its bodies, its areas). Only the physics world's sources include this.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk::physics_detail {

// Box2D's recommended solver iterations for a step.
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
// Frame times arrive as floats: a frame of 0.02 s must make one step, not wait for the next frame (s).
inline constexpr double kStepSlack = 1e-6;
// Below this half-size or radius a scaled shape touches nothing: an object scaled to 0 has no area
// (world units).
inline constexpr float kMinExtent = 1e-4f;
// A body whose object is found this far from where physics last put it was moved by a script and is
// placed anew (world units; radians). Reading a position back through parent transforms is not exact.
inline constexpr float kMovedTolerance = 1e-5f;
// Mass per square world unit of the shapes of physics bodies.
inline constexpr float kBodyDensity = 1.0f;
inline constexpr float kFriction = 0.3f;

// Where an object stands in the plane: world x and y, and its turn about the z axis (radians).
struct Pose {
  glm::vec2 position{0.0f, 0.0f};
  float angle = 0.0f;
  bool operator==(const Pose&) const = default;
};

inline Pose PoseOf(const Object& object) {
  const Transform& t = object.GetTransform();
  const glm::vec3 p = t.Position();
  const glm::vec3 right = t.Right();
  return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

inline bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool Finite(const Pose& pose) {
  return Finite(pose.position) && std::isfinite(pose.angle);
}

inline bool Near(const Pose& a, const Pose& b) {
  return std::abs(a.position.x - b.position.x) <= kMovedTolerance &&
         std::abs(a.position.y - b.position.y) <= kMovedTolerance &&
         std::abs(a.angle - b.angle) <= kMovedTolerance;
}

inline b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}

inline std::string Numbers(glm::vec2 v) {
  return std::to_string(v.x) + ", " + std::to_string(v.y);
}

}  // namespace lk::physics_detail

namespace lk {

using namespace physics_detail;

// The shape an area has now, in its body's frame: scale applied (world units).
struct PhysicsWorld::Geometry {
  AreaShape shape = AreaShape::Box;
  glm::vec2 half{0.0f, 0.0f};
  float radius = 0.0f;
  glm::vec2 center{0.0f, 0.0f};
  bool trigger = true;
  bool operator==(const Geometry&) const = default;
};

// What the world keeps for one contact area. An area on an object with a live physics body is a fixture of
// that body. Any other area has its own dynamic body with no gravity (Box2D makes contacts only where one
// side is dynamic) carrying a sensor; a solid one also has a kinematic twin with a solid fixture, so that
// bodies land on it without pushing it.
struct PhysicsWorld::AreaRecord {
  ContactArea* area = nullptr;
  Object* object = nullptr;
  ContactPairs::AreaId id = 0;
  bool live = false;
  // The fixtures must be made anew before the next step.
  bool dirty = true;
  b2Body* own = nullptr;
  b2Fixture* fixture = nullptr;
  b2Body* wall = nullptr;
  b2Fixture* wallFixture = nullptr;
  BodyRecord* host = nullptr;
  Geometry built;
  Pose placed;
  bool hasPlaced = false;
  // The bad value last logged, so that each is logged once and not at every step.
  std::string reported;
  // What the last complete sync saw: the versions of the transforms from the object up to its root, and
  // the area's own values. While both are the same the area is where it was, and a sync leaves it alone.
  std::vector<std::pair<const Transform*, std::uint64_t>> seenChain;
  AreaShape seenShape = AreaShape::Box;
  glm::vec2 seenSize{0.0f};
  float seenRadius = 0.0f;
  glm::vec2 seenOffset{0.0f};
  bool seenTrigger = true;
  bool seen = false;
};

struct PhysicsWorld::BodyRecord {
  PhysicsBody* component = nullptr;
  Object* object = nullptr;
  bool live = false;
  b2Body* body = nullptr;
  // Where physics last put the object (or found it).
  Pose written;
  std::string reported;
};

template <class Record>
inline Record* RecordOf(b2Fixture* fixture) {
  return reinterpret_cast<Record*>(fixture->GetUserData().pointer);
}

// Collects begins and ends of touching; it never reaches the engine, since Box2D is in the middle of a step.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(ContactPairs& pairs) : pairs_(pairs) {}

  void BeginContact(b2Contact* contact) override {
    const auto* a = RecordOf<AreaRecord>(contact->GetFixtureA());
    const auto* b = RecordOf<AreaRecord>(contact->GetFixtureB());
    if (a && b) pairs_.Begin(a->id, b->id);
  }
  void EndContact(b2Contact* contact) override {
    const auto* a = RecordOf<AreaRecord>(contact->GetFixtureA());
    const auto* b = RecordOf<AreaRecord>(contact->GetFixtureB());
    if (a && b) pairs_.End(a->id, b->id);
  }

 private:
  ContactPairs& pairs_;
};

// Areas of one object never touch each other; the kinematic twin of a solid area meets only the solid
// shapes of physics bodies (its sensor twin reports every other contact).
class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const auto* a = RecordOf<AreaRecord>(fa);
    const auto* b = RecordOf<AreaRecord>(fb);
    if (!a || !b || a->object == b->object) return false;
    if (fa == a->wallFixture) return SolidOnBody(fb, *b);
    if (fb == b->wallFixture) return SolidOnBody(fa, *a);
    return true;
  }

 private:
  static bool SolidOnBody(const b2Fixture* f, const AreaRecord& r) {
    return r.host && f == r.fixture && !f->IsSensor();
  }
};

}  // namespace lk
