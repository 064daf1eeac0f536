#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsRecords.h"

namespace lk {

// --- Contact areas ---

void PhysicsWorld::Activate(ContactArea& area) {
  // The Box2D side is made (or switched on) at the next sync, once the scripts have set the fields.
  RecordFor(area).live = true;
}

void PhysicsWorld::Deactivate(ContactArea& area) {
  auto it = areaIndex_.find(&area);
  if (it == areaIndex_.end()) return;
  AreaRecord& r = *it->second;
  r.live = false;
  if (r.host) {
    TearDown(r);
    r.dirty = true;
  }
  // Switching the bodies off ends their Box2D contacts; switching them on again begins them anew.
  if (r.own) r.own->SetEnabled(false);
  if (r.wall) r.wall->SetEnabled(false);
  pairs_.ForgetArea(r.id);
}

void PhysicsWorld::Forget(ContactArea& area) {
  area.world_ = nullptr;
  auto it = areaIndex_.find(&area);
  if (it == areaIndex_.end()) return;
  AreaRecord* r = it->second;
  areaIndex_.erase(it);
  TearDown(*r);
  pairs_.ForgetArea(r->id);
  areaById_.erase(r->id);
  areas_.erase(std::find_if(areas_.begin(), areas_.end(), [r](const auto& p) { return p.get() == r; }));
}

PhysicsWorld::AreaRecord& PhysicsWorld::RecordFor(ContactArea& area) {
  if (auto it = areaIndex_.find(&area); it != areaIndex_.end()) return *it->second;
  auto made = std::make_unique<AreaRecord>();
  made->area = &area;
  made->object = &area.GetObject();
  made->id = ++nextAreaId_;
  AreaRecord& r = *made;
  areas_.push_back(std::move(made));
  areaIndex_[&area] = &r;
  areaById_[r.id] = &r;
  return r;
}

namespace {

template <class Record>
bool SameAsSeen(const Record& r) {
  const ContactArea& a = *r.area;
  if (!r.seen || a.shape != r.seenShape || a.size != r.seenSize || a.radius != r.seenRadius ||
      a.offset != r.seenOffset || a.isTrigger != r.seenTrigger)
    return false;
  std::size_t i = 0;
  for (const Object* o = r.object; o; o = o->Parent(), ++i) {
    const Transform& t = o->GetTransform();
    if (i >= r.seenChain.size() || r.seenChain[i].first != &t || r.seenChain[i].second != t.Version())
      return false;
  }
  return i == r.seenChain.size();
}

template <class Record>
void RememberSeen(Record& r) {
  const ContactArea& a = *r.area;
  r.seenShape = a.shape;
  r.seenSize = a.size;
  r.seenRadius = a.radius;
  r.seenOffset = a.offset;
  r.seenTrigger = a.isTrigger;
  r.seenChain.clear();
  for (const Object* o = r.object; o; o = o->Parent())
    r.seenChain.emplace_back(&o->GetTransform(), o->GetTransform().Version());
  r.seen = true;
}

}  // namespace

void PhysicsWorld::SyncArea(AreaRecord& r) {
  // Most areas stand still between two syncs (or move only with a body, which carries them): nothing to do
  // when neither their object's transforms nor their own values changed and their bodies are switched on.
  const bool switchedOn = r.host || (r.own && r.own->IsEnabled() && (!r.wall || r.wall->IsEnabled()));
  if (!r.dirty && r.fixture && switchedOn && SameAsSeen(r)) return;
  r.seen = false;
  const Pose pose = PoseOf(*r.object);
  Geometry g;
  if (!Finite(pose) || !DescribeShape(r, pose.angle, g)) {
    // No usable shape (scaled to nothing, or a bad value): the area touches nothing until it has one.
    if (r.fixture) {
      pairs_.Hold();
      TearDown(r);
      pairs_.Release();
    }
    r.dirty = true;
    return;
  }
  // Which body carries the area changes only with a body's state, and that marks the area dirty.
  BodyRecord* host = r.dirty ? HostFor(*r.object) : r.host;
  if (r.dirty || !r.fixture || host != r.host || g.shape != r.built.shape || g.trigger != r.built.trigger) {
    Rebuild(r, g, host);
  } else if (!(g == r.built)) {
    Reshape(r, g);
  }
  if (!r.host) Place(r, pose.position, pose.angle);
  RememberSeen(r);
}

bool PhysicsWorld::DescribeShape(AreaRecord& r, float angle, Geometry& g) {
  const ContactArea& a = *r.area;
  const Transform& t = r.object->GetTransform();
  const glm::vec3 scale = t.LossyScale();
  const glm::vec2 s{std::abs(scale.x), std::abs(scale.y)};
  std::string problem;
  if (!Finite(a.offset)) problem = "ContactArea.offset: not a finite number (" + Numbers(a.offset) + ")";
  if (a.shape == AreaShape::Box && !(a.size.x > 0.0f && a.size.y > 0.0f && Finite(a.size)))
    problem = "ContactArea.size: must be above 0 in both axes (got " + Numbers(a.size) + ")";
  if (a.shape == AreaShape::Circle && !(a.radius > 0.0f && std::isfinite(a.radius)))
    problem = "ContactArea.radius: must be above 0 (got " + std::to_string(a.radius) + ")";
  Report(r.reported, problem.empty() ? problem : problem + "; the area touches nothing", r.object);
  if (!problem.empty() || !Finite(s)) return false;

  g.shape = a.shape;
  g.trigger = a.isTrigger;
  if (a.offset != glm::vec2(0.0f)) {
    // Through the whole transform, so that a mirrored object (negative scale, or turned over about y)
    // mirrors the offset; then into the frame of the body, which only turns about z.
    const glm::vec3 d = t.TransformPoint({a.offset.x, a.offset.y, 0.0f}) - t.Position();
    const float c = std::cos(angle), sn = std::sin(angle);
    g.center = {c * d.x + sn * d.y, -sn * d.x + c * d.y};
  }
  if (a.shape == AreaShape::Box) {
    g.half = 0.5f * a.size * s;
    return g.half.x >= kMinExtent && g.half.y >= kMinExtent;
  }
  g.radius = a.radius * std::max(s.x, s.y);
  return g.radius >= kMinExtent;
}

namespace {

// Writes the geometry into a Box2D shape of the same kind (box: a four-sided polygon).
void Shape(b2Shape& shape, AreaShape kind, glm::vec2 half, float radius, glm::vec2 center) {
  if (kind == AreaShape::Box) {
    static_cast<b2PolygonShape&>(shape).SetAsBox(half.x, half.y, ToB2(center), 0.0f);
  } else {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_radius = radius;
    circle.m_p = ToB2(center);
  }
}

b2Fixture* MakeFixture(b2Body& body, AreaShape kind, glm::vec2 half, float radius, glm::vec2 center,
                       bool sensor, float density, void* owner) {
  b2PolygonShape box;
  b2CircleShape circle;
  b2Shape& shape = kind == AreaShape::Box ? static_cast<b2Shape&>(box) : static_cast<b2Shape&>(circle);
  Shape(shape, kind, half, radius, center);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = sensor;
  def.density = density;
  def.friction = kFriction;
  def.restitution = 0.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
  return body.CreateFixture(&def);
}

}  // namespace

void PhysicsWorld::Rebuild(AreaRecord& r, const Geometry& g, BodyRecord* host) {
  // A rebuilt area that still touches its partners is no new begin for them.
  pairs_.Hold();
  TearDown(r);
  if (host) {
    r.fixture = MakeFixture(*host->body, g.shape, g.half, g.radius, g.center, g.trigger, kBodyDensity, &r);
    r.host = host;
  } else {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.allowSleep = false;
    def.fixedRotation = true;
    def.enabled = false;  // Place puts it where its object is, then switches it on
    r.own = world_->CreateBody(&def);
    r.fixture = MakeFixture(*r.own, g.shape, g.half, g.radius, g.center, true, 0.0f, &r);
    if (!g.trigger) {
      def.type = b2_kinematicBody;
      r.wall = world_->CreateBody(&def);
      r.wallFixture = MakeFixture(*r.wall, g.shape, g.half, g.radius, g.center, false, 0.0f, &r);
    }
  }
  pairs_.Release();
  r.built = g;
  r.dirty = false;
}

// Same kind of shape, other sizes (a scale animation): the shapes change in place, so contacts go on.
void PhysicsWorld::Reshape(AreaRecord& r, const Geometry& g) {
  Shape(*r.fixture->GetShape(), g.shape, g.half, g.radius, g.center);
  if (r.wallFixture) Shape(*r.wallFixture->GetShape(), g.shape, g.half, g.radius, g.center);
  r.built = g;
  if (r.host) {
    b2Body& body = *r.host->body;
    body.ResetMassData();
    body.SetTransform(body.GetPosition(), body.GetAngle());  // refreshes the bounds in the broad phase
  } else {
    r.hasPlaced = false;
  }
}

void PhysicsWorld::Place(AreaRecord& r, glm::vec2 position, float angle) {
  const Pose pose{position, angle};
  if (!r.hasPlaced || !(pose == r.placed)) {
    r.own->SetTransform(ToB2(pose.position), pose.angle);
    if (r.wall) r.wall->SetTransform(ToB2(pose.position), pose.angle);
    r.placed = pose;
    r.hasPlaced = true;
  }
  if (!r.own->IsEnabled()) r.own->SetEnabled(true);
  if (r.wall && !r.wall->IsEnabled()) r.wall->SetEnabled(true);
}

void PhysicsWorld::TearDown(AreaRecord& r) {
  if (r.host && r.fixture) r.host->body->DestroyFixture(r.fixture);
  if (r.own) world_->DestroyBody(r.own);
  if (r.wall) world_->DestroyBody(r.wall);
  r.own = r.wall = nullptr;
  r.fixture = r.wallFixture = nullptr;
  r.host = nullptr;
  r.hasPlaced = false;
}

}  // namespace lk
