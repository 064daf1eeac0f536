#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/Engine.h"
#include "platform/SceneOrder.h"
#include "platform/physics/ContactArea.h"
#include "platform/physics/PhysicsBody.h"

namespace lk {

namespace {

// Box2D's recommended solver iterations for a step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Frame times arrive as floats: a frame of 0.02 s must make one step, not wait for the next frame (s).
constexpr double kStepSlack = 1e-6;
// Below this half-size or radius a scaled shape touches nothing: an object scaled to 0 has no area
// (world units).
constexpr float kMinExtent = 1e-4f;
// A body whose object is found this far from where physics last put it was moved by a script and is
// placed anew (world units; radians). Reading a position back through parent transforms is not exact.
constexpr float kMovedTolerance = 1e-5f;
// Mass per square world unit of the shapes of physics bodies.
constexpr float kBodyDensity = 1.0f;
constexpr float kFriction = 0.3f;

// Where an object stands in the plane: world x and y, and its turn about the z axis (radians).
struct Pose {
  glm::vec2 position{0.0f, 0.0f};
  float angle = 0.0f;
  bool operator==(const Pose&) const = default;
};

Pose PoseOf(const Object& object) {
  const Transform& t = object.GetTransform();
  const glm::vec3 p = t.Position();
  const glm::vec3 right = t.Right();
  return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(const Pose& pose) {
  return Finite(pose.position) && std::isfinite(pose.angle);
}

bool Near(const Pose& a, const Pose& b) {
  return std::abs(a.position.x - b.position.x) <= kMovedTolerance &&
         std::abs(a.position.y - b.position.y) <= kMovedTolerance &&
         std::abs(a.angle - b.angle) <= kMovedTolerance;
}

b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}

std::string Numbers(glm::vec2 v) {
  return std::to_string(v.x) + ", " + std::to_string(v.y);
}

}  // namespace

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

namespace {

template <class Record>
Record* RecordOf(b2Fixture* fixture) {
  return reinterpret_cast<Record*>(fixture->GetUserData().pointer);
}

}  // namespace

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

// --- The world ---

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      listener_(std::make_unique<Listener>(pairs_)),
      filter_(std::make_unique<Filter>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      hookToken_(std::make_shared<PhysicsWorld*>(this)) {
  // Nothing sleeps: a script may move any area at any time, and a sleeping body would not notice.
  world_->SetAllowSleeping(false);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  engine.SetService<PhysicsWorld>(this);
  engine.AddHook(Phase::Physics, [&engine, token = std::weak_ptr<PhysicsWorld*>(hookToken_)] {
    if (auto world = token.lock()) (*world)->Advance(engine.GetTime().deltaTime);
  });
  AdoptLiveComponents();
}

PhysicsWorld::~PhysicsWorld() {
  hookToken_.reset();
  if (engine_.GetService<PhysicsWorld>() == this) engine_.SetService<PhysicsWorld>(nullptr);
  for (auto& r : areas_)
    r->area->world_ = nullptr;
  for (auto& b : bodies_)
    b->component->world_ = nullptr;
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

void PhysicsWorld::AdoptLiveComponents() {
  engine_.ForEachObject([this](Object& object) {
    for (const auto& c : object.Components()) {
      if (!c->IsLive()) continue;
      if (auto* area = dynamic_cast<ContactArea*>(c.get()); area && !area->world_) {
        area->world_ = this;
        Activate(*area);
      } else if (auto* body = dynamic_cast<PhysicsBody*>(c.get()); body && !body->world_) {
        body->world_ = this;
        Activate(*body);
      }
    }
  });
}

glm::vec2 PhysicsWorld::Gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(glm::vec2 gravity) {
  if (Finite(gravity)) world_->SetGravity(ToB2(gravity));
}

// --- The frame ---

void PhysicsWorld::Advance(float deltaTime) {
  // Areas follow their objects every frame, stepped or not, so that pointer queries see where they are.
  SyncAll();
  if (!(deltaTime > 0.0f)) return;
  accumulator_ += deltaTime;
  int steps = 0;
  while (accumulator_ + kStepSlack >= kStep && steps < maxStepsPerFrame_) {
    accumulator_ -= kStep;
    ++steps;
    Step();
  }
  if (accumulator_ >= kStep) accumulator_ = std::fmod(accumulator_, static_cast<double>(kStep));
  accumulator_ = std::max(accumulator_, 0.0);
}

void PhysicsWorld::Step() {
  pairs_.Hold();
  world_->Step(kStep, kVelocityIterations, kPositionIterations);
  pairs_.Release();
  pairs_.Sweep();
  ++stepCount_;
  for (auto& b : bodies_)
    WriteBack(*b);
  Deliver();
  // Contact handlers may have moved, shown or hidden objects: the next step and the queries see that.
  SyncAll();
}

void PhysicsWorld::SyncAll() {
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->live) SyncBody(*bodies_[i]);
  for (std::size_t i = 0; i < areas_.size(); ++i)
    if (areas_[i]->live) SyncArea(*areas_[i]);
  // Box2D leaves a dynamic body with no massive shape without mass, and gravity then does nothing to it:
  // a body with no area (or only empty ones) weighs one unit.
  for (auto& b : bodies_) {
    if (b->live && b->body && b->body->GetMass() <= 0.0f) {
      b2MassData mass;
      mass.mass = 1.0f;
      mass.center.SetZero();
      mass.I = 0.0f;
      b->body->SetMassData(&mass);
    }
  }
}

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
    MarkAreasDirty(*b.object);
  } else if (!b.body->IsEnabled()) {
    b.body->SetTransform(ToB2(pose.position), pose.angle);
    b.body->SetEnabled(true);
    b.written = pose;
    MarkAreasDirty(*b.object);
  } else if (!Near(pose, b.written)) {
    b.body->SetTransform(ToB2(pose.position), pose.angle);
    b.written = pose;
  }
  const b2BodyType type = c.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  if (b.body->GetType() != type) b.body->SetType(type);
  b.body->SetGravityScale(c.gravityScale);
  b.body->SetLinearVelocity(ToB2(c.velocity));
}

void PhysicsWorld::WriteBack(BodyRecord& b) {
  if (!b.live || !b.body || !b.body->IsEnabled()) return;
  const b2Vec2 p = b.body->GetPosition();
  const b2Vec2 v = b.body->GetLinearVelocity();
  Transform& t = b.object->GetTransform();
  t.SetPosition({p.x, p.y, t.Position().z});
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
  Unhost(b);
  if (b.body) b.body->SetEnabled(false);
}

void PhysicsWorld::Forget(PhysicsBody& component) {
  component.world_ = nullptr;
  auto it = bodyIndex_.find(&component);
  if (it == bodyIndex_.end()) return;
  BodyRecord* b = it->second;
  bodyIndex_.erase(it);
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
    if (it != bodyIndex_.end() && it->second->live && it->second->body && it->second->body->IsEnabled())
      return it->second;
  }
  return nullptr;
}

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

// --- Contact enter ---

void PhysicsWorld::Deliver() {
  std::vector<ContactPairs::Enter> enters = pairs_.TakeEnters();
  if (enters.empty()) return;
  struct Delivery {
    ContactPairs::Enter enter;
    std::shared_ptr<Object> first;
    std::shared_ptr<Object> second;
    const std::vector<std::size_t>* firstKey = nullptr;
    const std::vector<std::size_t>* secondKey = nullptr;
    ContactPairs::AreaId firstId = 0;
    ContactPairs::AreaId secondId = 0;
  };
  SceneOrderKeys keys(engine_);
  std::vector<Delivery> deliveries;
  deliveries.reserve(enters.size());
  for (const ContactPairs::Enter& e : enters) {
    auto a = areaById_.find(e.a);
    auto b = areaById_.find(e.b);
    if (a == areaById_.end() || b == areaById_.end() || !pairs_.StillTouching(e)) continue;
    Object& oa = *a->second->object;
    Object& ob = *b->second->object;
    Delivery d{e, oa.shared_from_this(), ob.shared_from_this(), &keys.Of(oa), &keys.Of(ob), e.a, e.b};
    if (std::tie(*d.secondKey, d.secondId) < std::tie(*d.firstKey, d.firstId)) {
      std::swap(d.first, d.second);
      std::swap(d.firstKey, d.secondKey);
      std::swap(d.firstId, d.secondId);
    }
    deliveries.push_back(std::move(d));
  }
  std::sort(deliveries.begin(), deliveries.end(), [](const Delivery& x, const Delivery& y) {
    return std::tie(*x.firstKey, *x.secondKey, x.firstId, x.secondId) <
           std::tie(*y.firstKey, *y.secondKey, y.firstId, y.secondId);
  });

  const auto tell = [](Object& self, Object& other) {
    std::vector<Component*> components;
    for (const auto& c : self.Components())
      components.push_back(c.get());
    for (Component* c : components)
      if (c->IsLive()) c->OnContactEnter(other);
  };
  for (const Delivery& d : deliveries) {
    // An earlier handler may have hidden, disabled or removed one side: that touch has ended.
    if (!pairs_.StillTouching(d.enter)) continue;
    if (engine_.Tracing()) engine_.Trace("contact " + d.first->Path() + " " + d.second->Path());
    tell(*d.first, *d.second);
    tell(*d.second, *d.first);
  }
}

// --- Queries ---

std::vector<ContactArea*> PhysicsWorld::AreasAtPoint(glm::vec2 world) const {
  class PointQuery : public b2QueryCallback {
   public:
    explicit PointQuery(b2Vec2 point) : point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
      auto* r = RecordOf<AreaRecord>(fixture);
      if (r && fixture != r->wallFixture && r->area->IsLive() && fixture->TestPoint(point_))
        hits.push_back(r);
      return true;
    }
    std::vector<AreaRecord*> hits;

   private:
    b2Vec2 point_;
  };
  if (!Finite(world)) return {};
  PointQuery query(ToB2(world));
  b2AABB box;
  box.lowerBound = box.upperBound = ToB2(world);
  world_->QueryAABB(&query, box);

  struct Hit {
    ContactArea* area;
    const Object* object;
    float z;
    ContactPairs::AreaId id;
  };
  std::vector<Hit> hits;
  for (AreaRecord* r : query.hits)
    hits.push_back({r->area, r->object, r->object->GetTransform().Position().z, r->id});
  SceneOrderKeys keys(engine_);
  std::sort(hits.begin(), hits.end(), [&keys](const Hit& x, const Hit& y) {
    if (x.z != y.z) return x.z < y.z;
    if (x.object != y.object) return keys.Of(*y.object) < keys.Of(*x.object);
    return x.id > y.id;  // two areas of one object: the later one first
  });
  std::vector<ContactArea*> out;
  for (const Hit& h : hits)
    out.push_back(h.area);
  return out;
}

// --- Diagnostics ---

void PhysicsWorld::Report(std::string& last, const std::string& problem, const Object* object) {
  if (problem == last) return;
  last = problem;
  if (!problem.empty()) engine_.GetLog().Error(object->Path() + ": " + problem);
}

}  // namespace lk
