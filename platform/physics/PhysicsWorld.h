// The engine's 2D physics: one Box2D world per engine that carries every live contact area and physics body.
// In the physics phase of each frame it runs fixed steps of scaled time; after each step it writes the
// bodies' positions back into their objects and delivers contact enter, in scene order, to the scripts of
// both objects of every pair of areas that began to touch. It also answers which areas lie under a point.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PhaseHook.h"
#include "platform/physics/ContactPairs.h"

class b2World;

namespace lk {

class ContactArea;
class Engine;
class Object;
class PhysicsBody;

class PhysicsWorld {
 public:
  // One step (s of scaled time).
  static constexpr float kStep = 0.02f;
  static constexpr int kDefaultMaxStepsPerFrame = 8;

  // Registers itself as the engine's PhysicsWorld service and joins the physics phase. Areas and bodies
  // already live in the engine's scenes join it at once.
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // World units per s², applied to physics bodies times their gravity scale. Default (0, -9.81).
  glm::vec2 Gravity() const;
  void SetGravity(glm::vec2 gravity);
  // At most this many steps run in one frame; scaled time beyond them is dropped, so that a slow frame does
  // not make the next one slower still.
  int MaxStepsPerFrame() const { return maxStepsPerFrame_; }
  void SetMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }
  // Steps run since the world was made.
  std::uint64_t StepCount() const { return stepCount_; }
  // Pairs of areas touching now.
  std::size_t TouchingPairs() const { return pairs_.TouchingCount(); }

  // Enabled areas on objects active in the hierarchy whose shape contains the world point, front-most first:
  // nearest the camera (smaller world z of the object) first; ties: later in scene order first. Areas are
  // where the frame's physics phase put them (the input phase, which follows it, sees this frame's places).
  std::vector<ContactArea*> AreasAtPoint(glm::vec2 world) const;

  // Called by the components as they come alive, go to sleep and go away.
  void Activate(ContactArea& area);
  void Deactivate(ContactArea& area);
  void Forget(ContactArea& area);
  void Activate(PhysicsBody& body);
  void Deactivate(PhysicsBody& body);
  void Forget(PhysicsBody& body);

 private:
  struct AreaRecord;
  struct BodyRecord;
  struct Geometry;
  class Listener;
  class Filter;

  void Advance(float deltaTime);
  void Step();
  void AdoptLiveComponents();
  void SyncAll();
  void SyncBody(BodyRecord& body);
  void WriteBack(BodyRecord& body);
  void SyncArea(AreaRecord& area);
  // The area's shape now, in the frame of a body turned by `angle` (radians) about z.
  bool DescribeShape(AreaRecord& area, float angle, Geometry& out);
  BodyRecord* HostFor(const Object& object) const;
  void Rebuild(AreaRecord& area, const Geometry& geometry, BodyRecord* host);
  void Reshape(AreaRecord& area, const Geometry& geometry);
  void Place(AreaRecord& area, glm::vec2 position, float angle);
  void TearDown(AreaRecord& area);
  void Unhost(BodyRecord& body);
  void MarkAreasDirty(const Object& object);
  void Deliver();
  void Report(std::string& last, const std::string& problem, const Object* object);
  AreaRecord& RecordFor(ContactArea& area);
  BodyRecord& RecordFor(PhysicsBody& body);

  Engine& engine_;
  // The callbacks go after the world, so that the world, which points at them, is destroyed first.
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<b2World> world_;
  ContactPairs pairs_;
  // In the order they joined, so that every run hands Box2D the same operations in the same order.
  std::vector<std::unique_ptr<AreaRecord>> areas_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::unordered_map<const ContactArea*, AreaRecord*> areaIndex_;
  std::unordered_map<ContactPairs::AreaId, AreaRecord*> areaById_;
  std::unordered_map<const PhysicsBody*, BodyRecord*> bodyIndex_;
  // Scaled time not yet stepped (s).
  double accumulator_ = 0.0;
  int maxStepsPerFrame_ = kDefaultMaxStepsPerFrame;
  std::uint64_t stepCount_ = 0;
  ContactPairs::AreaId nextAreaId_ = 0;
  // Declared last, so that the hook ends before anything it uses goes.
  PhaseHook physicsHook_;
};

}  // namespace lk
