/*
 * Runs a Box2D world in fixed steps during the engine's physics phase and tells components which
 * objects began to touch. Each frame Advance syncs bodies and areas from their objects, then makes
 * the steps that the accumulated time pays for. A step sends results the other way: positions and
 * velocities go back to the objects, queued enters are delivered, and all is synced again. Box2D's
 * callbacks only record contacts in pairs_; handlers run after the step, when bodies may be
 * created and destroyed again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/SceneOrder.h"
#include "platform/physics/PhysicsRecords.h"

namespace lk {

// --- The world ---

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      listener_(std::make_unique<Listener>(pairs_)),
      filter_(std::make_unique<Filter>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  // Nothing sleeps: a script may move any area at any time, and a sleeping body would not notice.
  world_->SetAllowSleeping(false);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  engine.SetService<PhysicsWorld>(this);
  physicsHook_ = engine.AddPhaseHook(Phase::Physics, [this] { Advance(engine_.GetTime().deltaTime); });
  AdoptLiveComponents();
}

PhysicsWorld::~PhysicsWorld() {
  // Another world may have taken over the service since; it is then left in place.
  if (engine_.GetService<PhysicsWorld>() == this) engine_.SetService<PhysicsWorld>(nullptr);
  // Components can outlive the world, and with a null world_ their destructors do not call Forget
  // on it.
  for (auto& r : areas_)
    r->area->world_ = nullptr;
  for (auto& b : bodies_)
    b->component->world_ = nullptr;
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

// Picks up components that were enabled before this world existed and so found no service. Those
// with a world_ are already bound and are skipped.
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
  // A gravity that is not finite is ignored and the former one stays.
  if (Finite(gravity)) world_->SetGravity(ToB2(gravity));
}

// --- The frame ---

void PhysicsWorld::Advance(float deltaTime) {
  // Areas follow their objects every frame, stepped or not, so that pointer queries see where they are.
  SyncAll();
  // Written as a negation so that a NaN frame time is turned away along with zero and negative
  // ones.
  if (!(deltaTime > 0.0f)) return;
  accumulator_ += deltaTime;
  int steps = 0;
  while (accumulator_ + kStepSlack >= kStep && steps < maxStepsPerFrame_) {
    accumulator_ -= kStep;
    ++steps;
    Step();
  }
  // If the step cap ended the loop, the whole steps still owed are dropped and the fraction stays:
  // a debt of 2.5 steps becomes 0.5, so a long frame is not made up for in later ones.
  if (accumulator_ >= kStep) accumulator_ = std::fmod(accumulator_, static_cast<double>(kStep));
  // kStepSlack lets a step start slightly early, which can leave the remainder just below zero.
  accumulator_ = std::max(accumulator_, 0.0);
}

// The order matters. Sweep comes before Deliver, so that a touch that began and ended within the
// step is not reported. WriteBack comes before both the handlers, which then see the new
// positions, and SyncAll, which would otherwise put the velocity from before the step back into
// the body.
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
  // Bodies go first, since an area becomes a fixture only of a body that is already made and
  // enabled.
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->live) SyncBody(*bodies_[i]);
  for (std::size_t i = 0; i < areas_.size(); ++i)
    if (areas_[i]->live) SyncArea(*areas_[i]);
  // Box2D leaves a dynamic body with no massive shape without mass, and gravity then does nothing to it:
  // a body with no area (or only empty ones) weighs one unit.
  for (auto& b : bodies_) {
    // Checked after the areas, because making or destroying their fixtures computes the mass anew.
    // Kinematic bodies also have zero mass, but Box2D ignores SetMassData on them.
    if (b->live && b->body && b->body->GetMass() <= 0.0f) {
      b2MassData mass;
      mass.mass = 1.0f;
      mass.center.SetZero();
      mass.I = 0.0f;
      b->body->SetMassData(&mass);
    }
  }
}

// --- Contact enter ---

void PhysicsWorld::Deliver() {
  std::vector<ContactPairs::Enter> enters = pairs_.TakeEnters();
  if (enters.empty()) return;
  struct Delivery {
    ContactPairs::Enter enter;
    // Shared ownership keeps both objects alive until the end of the delivery, even if a handler
    // removes one from the scene.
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
    // The side that comes earlier in scene order is made first, so who is told first does not
    // depend on area ids, except to break a tie.
    if (std::tie(*d.secondKey, d.secondId) < std::tie(*d.firstKey, d.firstId)) {
      std::swap(d.first, d.second);
      std::swap(d.firstKey, d.secondKey);
      std::swap(d.firstId, d.secondId);
    }
    deliveries.push_back(std::move(d));
  }
  // Box2D's callback order is replaced by scene order, with area ids deciding between several
  // areas of the same two objects.
  std::sort(deliveries.begin(), deliveries.end(), [](const Delivery& x, const Delivery& y) {
    return std::tie(*x.firstKey, *x.secondKey, x.firstId, x.secondId) <
           std::tie(*y.firstKey, *y.secondKey, y.firstId, y.secondId);
  });

  const auto tell = [](Object& self, Object& other) {
    // Works on a copy of the list, so a component that a handler adds is not told of this contact;
    // one disabled by an earlier handler is skipped.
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
    // There is no new check between the two sides: the second is told even if a handler of the
    // first has just ended the touch.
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
      // QueryAABB compares bounding boxes only, hence the exact TestPoint. The wall fixture is
      // left out because its sensor twin has the same shape and place, and the area would be
      // listed twice.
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
  // Lowest world z comes first, so -1 precedes 0. At equal z the object later in scene order comes
  // first.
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
  // An empty problem also resets the memory: a bad value is logged once, stays quiet while
  // unchanged, and is logged again if it returns after being put right.
  if (problem == last) return;
  last = problem;
  if (!problem.empty()) engine_.GetLog().Error(object->Path() + ": " + problem);
}

}  // namespace lk
