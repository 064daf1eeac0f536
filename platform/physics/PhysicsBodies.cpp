/*
 * Keeps one record per PhysicsBody component and carries state both ways between the component and
 * its Box2D body. SyncBody pushes pose, type, gravity scale and velocity in before a step, and
 * WriteBack copies position and velocity out after it. Activation only marks the record live, so
 * the Box2D body is made at the next sync. Areas hold raw pointers to their host record, so a body
 * gives up its areas through Unhost before it is switched off or destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/PhysicsRecords.h"

namespace lk {

// --- Physics bodies ---

void PhysicsWorld::SyncBody(BodyRecord& b) {
  const PhysicsBody& c = *b.component;
  const Pose pose = PoseOf(*b.object);
  std::string problem;
  if (!Finite(pose)) problem = "the object's position or rotation is not a finite number";
  if (!Finite(c.velocity))
    problem = "PhysicsBody.velocity: not a finite number (" + Numbers(c.velocity) + ")";
  if (!std::isfinite(c.gravityScale)) problem = "PhysicsBody.gravityScale: not a finite number";
  Report(b.reported, problem, b.object);
  if (!problem.empty()) return;  // the body waits where it is until the values are usable again

  if (!b.body) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.fixedRotation = true;
    def.allowSleep = false;
    b.body = world_->CreateBody(&def);
    b.written = pose;
    // SyncArea looks for a host only when its area is dirty; without this the areas would stay on
    // bodies of their own.
    MarkAreasDirty(*b.object);
  } else if (!b.body->IsEnabled()) {
    // The object may have moved while the body was off, so the body is placed before it is
    // switched on and begins contacts at the new place.
    b.body->SetTransform(ToB2(pose.position), pose.angle);
    b.body->SetEnabled(true);
    b.written = pose;
    MarkAreasDirty(*b.object);
  } else if (!Near(pose, b.written)) {
    // Only a move beyond kMovedTolerance counts as a script's: a readback 0.000005 off is left
    // alone, one 0.001 off places the body anew.
    b.body->SetTransform(ToB2(pose.position), pose.angle);
    b.written = pose;
  }
  const b2BodyType type = c.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  if (b.body->GetType() != type) b.body->SetType(type);
  b.body->SetGravityScale(c.gravityScale);
  // Written at every sync without undoing gravity, because WriteBack has already stored the body's
  // own velocity in the component.
  b.body->SetLinearVelocity(ToB2(c.velocity));
}

void PhysicsWorld::WriteBack(BodyRecord& b) {
  if (!b.live || !b.body || !b.body->IsEnabled()) return;
  const b2Vec2 p = b.body->GetPosition();
  const b2Vec2 v = b.body->GetLinearVelocity();
  Transform& t = b.object->GetTransform();
  t.SetPosition({p.x, p.y, t.Position().z});
  // Read back from the object instead of taken from p, so that rounding in the parent transforms
  // does not look like a script's move at the next sync.
  b.written = PoseOf(*b.object);
  b.component->velocity = {v.x, v.y};
}

void PhysicsWorld::Activate(PhysicsBody& component) {
  // The Box2D body is made (or switched on) at the next sync; the object's areas then become its shape.
  RecordFor(component).live = true;
}

void PhysicsWorld::MarkAreasDirty(const Object& object) {
  for (auto& r : areas_)
    if (r->object == &object) r->dirty = true;
}

void PhysicsWorld::Deactivate(PhysicsBody& component) {
  auto it = bodyIndex_.find(&component);
  if (it == bodyIndex_.end()) return;
  BodyRecord& b = *it->second;
  b.live = false;
  // Must come before the body is switched off: that ends its contacts with no hold in place, which
  // would erase the pairs and make the next touch a new enter.
  Unhost(b);
  if (b.body) b.body->SetEnabled(false);
}

void PhysicsWorld::Forget(PhysicsBody& component) {
  component.world_ = nullptr;
  auto it = bodyIndex_.find(&component);
  if (it == bodyIndex_.end()) return;
  BodyRecord* b = it->second;
  bodyIndex_.erase(it);
  // DestroyBody frees the body's fixtures too, so the areas must let go of theirs first.
  Unhost(*b);
  if (b->body) world_->DestroyBody(b->body);
  bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [b](const auto& p) { return p.get() == b; }));
}

// The areas on the body go back to bodies of their own at the next sync; their touching goes on meanwhile.
void PhysicsWorld::Unhost(BodyRecord& b) {
  for (auto& r : areas_) {
    if (r->host != &b) continue;
    pairs_.Hold();
    TearDown(*r);
    pairs_.Release();
    r->dirty = true;
  }
}

PhysicsWorld::BodyRecord& PhysicsWorld::RecordFor(PhysicsBody& component) {
  if (auto it = bodyIndex_.find(&component); it != bodyIndex_.end()) return *it->second;
  // Held by pointer so that the record's address survives growth of bodies_; the index and the
  // hosted areas point at it.
  auto made = std::make_unique<BodyRecord>();
  made->component = &component;
  made->object = &component.GetObject();
  BodyRecord& b = *made;
  bodies_.push_back(std::move(made));
  bodyIndex_[&component] = &b;
  return b;
}

PhysicsWorld::BodyRecord* PhysicsWorld::HostFor(const Object& object) const {
  for (const auto& c : object.Components()) {
    auto* body = dynamic_cast<PhysicsBody*>(c.get());
    if (!body || !body->IsLive()) continue;
    auto it = bodyIndex_.find(body);
    // The body must already exist and be enabled, which is why SyncAll syncs bodies before areas.
    // The first match in component order wins.
    if (it != bodyIndex_.end() && it->second->live && it->second->body && it->second->body->IsEnabled())
      return it->second;
  }
  return nullptr;
}

}  // namespace lk
