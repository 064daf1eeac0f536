/*
 * Checks objects and components from lookup and copying to transforms, paths and messages. The
 * fixture registers the component types declared here, since AddComponent and copying work from
 * what a type's Describe told the engine. Most tests work on objects outside any scene; a scene is
 * added where roots, copying or removal matter. Expected transform values are worked out
 * independently of the Transform code, by hand or from the local values.
 */
#include "platform/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "EngineFixture.h"

namespace lk::test {
namespace {

class Holder : public Component {
 public:
  // The fields named here are the ones that copying carries over. Adding workingState to them
  // would break the copy test, which expects it to start afresh.
  static void Describe(TypeBuilder<Holder>& t) {
    t.Field("speed", &Holder::speed).Field("target", &Holder::target).Field("partner", &Holder::partner);
    t.Field("points", &Holder::points);
  }
  float speed = 1.0f;
  Ref<Object> target;
  Ref<Holder> partner;
  std::vector<Ref<Object>> points;
  int workingState = 0;  // not a field: copies start from the default
};

// An interface a component may carry beside Component, as Tintable does.
class Noisy {
 public:
  virtual ~Noisy() = default;
  virtual const char* Sound() const = 0;
};

// Noisy is a second base, so its part of the object lies at a different address than the Component
// part. A lookup has to convert the pointer properly and not merely reinterpret it.
class Walker : public Component, public Noisy {
 public:
  static void Describe(TypeBuilder<Walker>&) {}
  const char* Sound() const override { return "step"; }
};

class FastWalker : public Walker {
 public:
  static void Describe(TypeBuilder<FastWalker>&) {}
  const char* Sound() const override { return "dash"; }
};

class ObjectTest : public EngineTest {
 protected:
  ObjectTest() {
    engine.Types().Register<Holder>("Holder");
    engine.Types().Register<Walker>("Walker");
    engine.Types().Register<FastWalker>("FastWalker");
  }
};

TEST_F(ObjectTest, LookupsByClassFindBasesAndInterfacesInComponentOrderEveryTime) {
  // Lookups remember per registered type what they learned: every round after the first must give the
  // same answers, for objects made later too.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    auto object = engine.CreateObject("Goblin");
    // The order of adding matters: FastWalker comes before Walker, so a lookup for Walker must
    // return the derived one and not the exact match.
    auto* holder = object->AddComponent<Holder>();
    auto* fast = object->AddComponent<FastWalker>();
    auto* walker = object->AddComponent<Walker>();
    EXPECT_EQ(object->GetComponent<Holder>(), holder);
    EXPECT_EQ(object->GetComponent<Walker>(), fast) << "the first that is a Walker";
    EXPECT_EQ(object->GetComponent<FastWalker>(), fast);
    EXPECT_EQ(object->GetComponents<Walker>(), (std::vector<Walker*>{fast, walker}));
    // Every component is a Component, so the first one added is the answer.
    EXPECT_EQ(object->GetComponent<Component>(), holder);
    Noisy* noisy = object->GetComponent<Noisy>();
    ASSERT_NE(noisy, nullptr);
    EXPECT_STREQ(noisy->Sound(), "dash") << "the interface of the right component, correctly offset";
    EXPECT_EQ(noisy, dynamic_cast<Noisy*>(fast));
    EXPECT_EQ(object->GetComponents<Noisy>().size(), 2u);

    auto plain = engine.CreateObject("Rock");
    plain->AddComponent<Holder>();
    // The same class was found on the other object in this round, so a remembered "yes" must
    // belong to the component's type and not to the class asked for.
    EXPECT_EQ(plain->GetComponent<Walker>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Noisy>(), nullptr);
    EXPECT_TRUE(plain->GetComponents<FastWalker>().empty());
  }
}

TEST_F(ObjectTest, CopyKeepsFieldsAndPointsReferencesInsideTheCopy) {
  auto outside = engine.CreateObject("Outside");
  Holder* root = nullptr;
  auto original = Make<Holder>("Enemy", &root);
  Holder* bar = nullptr;
  auto barObject = Make<Holder>("Bar", &bar);
  barObject->SetParent(original.get());
  barObject->SetTag("bar");
  barObject->SetActive(false);
  barObject->GetTransform().SetLocalPosition({0, 1, 0});
  root->speed = 2.5f;
  root->target = MakeRef(barObject.get());
  root->partner = MakeRef(bar);
  // One reference leads out of the copied tree and one into it, so the same list has to be treated
  // element by element.
  root->points = {MakeRef(outside.get()), MakeRef(barObject.get())};
  root->workingState = 7;
  Scene& scene = engine.AddScene("s", {outside, original});

  Object* copy = engine.Instantiate(*original, scene);
  ASSERT_NE(copy, original.get());
  EXPECT_EQ(copy->Name(), "Enemy");
  ASSERT_EQ(copy->ChildCount(), 1u);
  Object* copyBar = copy->Child(0);
  EXPECT_EQ(copyBar->Tag(), "bar");
  EXPECT_FALSE(copyBar->ActiveSelf());
  EXPECT_EQ(copyBar->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
  auto* h = copy->GetComponent<Holder>();
  EXPECT_EQ(h->speed, 2.5f);
  // The original holds 7, but the copy is built fresh and only registered fields are brought over.
  EXPECT_EQ(h->workingState, 0);
  EXPECT_EQ(h->target.Get(), copyBar);
  // References to components are redirected like those to objects: this one names the Holder on
  // the copied Bar.
  EXPECT_EQ(h->partner.Get(), copyBar->GetComponent<Holder>());
  ASSERT_EQ(h->points.size(), 2u);
  EXPECT_EQ(h->points[0].Get(), outside.get()) << "a reference out of the template stays as it is";
  EXPECT_EQ(h->points[1].Get(), copyBar);
  EXPECT_EQ(scene.Roots().back().get(), copy);
}

TEST_F(ObjectTest, RemovingACopyRemovesItsSubtreeAndClearsHandles) {
  auto original = Make<Holder>("Enemy");
  original->SetParent(nullptr);
  Scene& scene = engine.AddScene("s", {original});
  Object* copy = engine.Instantiate(*original, scene);
  auto child = engine.CreateObject("Child");
  child->SetParent(copy);
  Ref<Object> childRef = MakeRef(child.get());
  // The test gives up its own pointer so that it does not keep the child alive past the removal.
  child.reset();
  copy->Remove();
  Frames(1);
  EXPECT_FALSE(childRef);
  // Only the original is left: the copy leaves the roots by the end of the frame, and removing it
  // does not touch its template.
  EXPECT_EQ(scene.Roots().size(), 1u);
}

// A component type the engine was never told about cannot be loaded, copied or dumped by name: adding one
// adds nothing and says so, naming the object.
class Unregistered : public Component {};

TEST_F(ObjectTest, AddingAComponentOfAnUnregisteredTypeFailsLoudly) {
  auto object = engine.CreateObject("Lonely");
  EXPECT_EQ(object->AddComponent<Unregistered>(), nullptr);
  EXPECT_TRUE(object->Components().empty());
  // The failed call must not register the type on the side, or a second attempt would pass under a
  // name nobody chose.
  EXPECT_EQ(engine.Types().Find<Unregistered>(), nullptr) << "nothing is registered under a compiler name";
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_NE(log.Captured()[0].find("Lonely: AddComponent: type"), std::string::npos) << log.Captured()[0];
  EXPECT_NE(log.Captured()[0].find("is not registered"), std::string::npos);
  EXPECT_NE(object->AddComponent<Holder>(), nullptr) << "registered types are added as before";
}

TEST_F(ObjectTest, WorldTransformGoesThroughParents) {
  auto parent = engine.CreateObject("P");
  auto child = engine.CreateObject("C");
  child->SetParent(parent.get());
  parent->GetTransform().SetLocalPosition({1, 2, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  child->GetTransform().SetLocalPosition({1, 0, 0});
  // Worked from the inside out: (1, 0) scaled by 2 is (2, 0), turned by 90 degrees it is (0, 2),
  // and moved by (1, 2) it is (1, 4).
  const glm::vec3 world = child->GetTransform().Position();
  EXPECT_NEAR(world.x, 1.0f, 1e-5f);
  EXPECT_NEAR(world.y, 4.0f, 1e-5f);
  // Setting a world position has to undo the parent's transform. Here (5, 5) less (1, 2) is (4,
  // 3), turned back it is (3, -4), and halved it gives a local position of (1.5, -2).
  child->GetTransform().SetPosition({5, 5, 0});
  EXPECT_NEAR(child->GetTransform().Position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(child->GetTransform().Position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(parent->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
  // A turn of 90 degrees about z takes the up direction (0, 1) to (-1, 0); the scale of 2 must not
  // lengthen it.
  const glm::vec3 up = parent->GetTransform().Up();
  EXPECT_NEAR(up.x, -1.0f, 1e-5f);
  EXPECT_NEAR(up.y, 0.0f, 1e-5f);
  // An object outside any scene has no root to move to.
  child->SetParent(nullptr, true);
  EXPECT_EQ(child->Parent(), parent.get()) << "a detached object cannot become a root of no scene";
}

TEST_F(ObjectTest, WorldValuesFollowEveryChangeUpTheChainAfterBeingAsked) {
  // World matrices are kept between questions: each change anywhere up the chain must show in the next
  // answer. The expected point is worked out here from the local values alone.
  auto top = engine.CreateObject("Top");
  auto middle = engine.CreateObject("Middle");
  auto leaf = engine.CreateObject("Leaf");
  auto other = engine.CreateObject("Other");
  middle->SetParent(top.get());
  leaf->SetParent(middle.get());
  leaf->GetTransform().SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation, matching the order used by Transform.
  const auto matrixOf = [](const Object& o) {
    const Transform& t = o.GetTransform();
    return glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(glm::mat4(1.0f), t.LocalScale());
  };
  const auto expected = [&] {
    glm::mat4 m(1.0f);
    std::vector<const Object*> chain;
    for (const Object* o = leaf.get(); o; o = o->Parent())
      chain.push_back(o);
    // The chain was collected from the leaf upwards and is multiplied in reverse, so the topmost
    // parent's matrix stands leftmost.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      m = m * matrixOf(**it);
    return glm::vec3(m * glm::vec4(0, 0, 0, 1));
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on each other and must stay in this order. Other is moved once while it is
  // outside the leaf's chain, when the answer must not change, and turned once after Middle has
  // been put under it.
  const Change changes[] = {
      {"move the top",
       [&] {
         top->GetTransform().SetLocalPosition({3, -2, 0});
       }},
      {"turn the middle",
       [&] {
         middle->GetTransform().SetLocalEulerAngles({0, 0, 90});
       }},
      {"scale the top",
       [&] {
         top->GetTransform().SetLocalScale({2, 3, 1});
       }},
      {"move the leaf",
       [&] {
         leaf->GetTransform().SetLocalPosition({0, 2, 0});
       }},
      {"set the leaf's world position",
       [&] {
         leaf->GetTransform().SetPosition({7, 7, 0});
       }},
      {"move the other object",
       [&] {
         other->GetTransform().SetLocalPosition({50, 50, 0});
       }},
      {"put the middle under the other", [&] { middle->SetParent(other.get()); }},
      {"turn the other",
       [&] {
         other->GetTransform().SetLocalEulerAngles({0, 0, 45});
       }},
      {"put the leaf straight under the top", [&] { leaf->SetParent(top.get()); }},
  };
  // Position is asked for before each change so that a kept matrix exists for the change to make
  // stale. Without that call a missing update could go unnoticed.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    (void)leaf->GetTransform().Position();
    change.apply();
    // The local values are read after the change, so the check holds whether or not a reparent or
    // SetPosition rewrites them.
    const glm::vec3 want = expected();
    const glm::vec3 got = leaf->GetTransform().Position();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
  }
}

TEST_F(ObjectTest, MoveTowardsStepsAndNeverOvershoots) {
  struct Case {
    glm::vec3 from, to;
    float step;
    glm::vec3 expected;
  };
  // The cases cover a step short of the target, one beyond it, one that equals the distance (3, 4
  // is 5 away), a target already reached, where there is no direction to divide out, and a step of
  // zero, which stays put.
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}}, {{0, 0, 0}, {1, 0, 0}, 3.0f, {1, 0, 0}},
      {{0, 0, 0}, {3, 4, 0}, 5.0f, {3, 4, 0}},  {{2, 2, 0}, {2, 2, 0}, 1.0f, {2, 2, 0}},
      {{0, 0, 0}, {0, -4, 0}, 0.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = MoveTowards(c.from, c.to, c.step);
    EXPECT_TRUE(SamePosition(got, c.expected)) << got.x << "," << got.y;
  }
  // The tolerance lies between these two distances: a millionth apart counts as the same place, a
  // thousandth does not.
  EXPECT_TRUE(SamePosition({0, 0, 0}, {0, 0.000001f, 0}));
  EXPECT_FALSE(SamePosition({0, 0, 0}, {0, 0.001f, 0}));
}

TEST_F(ObjectTest, PathsAndFindByPath) {
  auto a = engine.CreateObject("A");
  auto b = engine.CreateObject("B");
  auto c = engine.CreateObject("C");
  b->SetParent(a.get());
  c->SetParent(b.get());
  Scene& scene = engine.AddScene("s", {a});
  EXPECT_EQ(c->Path(), "/A/B/C");
  // A path with a leading slash is looked up from the scene's roots. The paths given to an object
  // are relative to it, and each ".." goes up one parent, so "../.." from C gives A.
  EXPECT_EQ(scene.Find("/A/B/C"), c.get());
  EXPECT_EQ(a->Find("B/C"), c.get());
  EXPECT_EQ(c->Find("../.."), a.get());
  EXPECT_EQ(scene.Find("/A/X"), nullptr);
  EXPECT_EQ(b->SiblingIndex(), 0u);
}

TEST_F(ObjectTest, SendMessageConvertsArgumentsAndReportsMismatches) {
  class Counter : public Component {
   public:
    static void Describe(TypeBuilder<Counter>& t) {
      t.Method("Add", &Counter::Add).Method("Name", &Counter::Name);
    }
    void Add(int n) { total += n; }
    void Name(const std::string& s) { name = s; }
    int total = 0;
    std::string name;
  };
  engine.Types().Register<Counter>("Counter");
  Counter* c = nullptr;
  auto o = Make<Counter>("O", &c);
  EXPECT_EQ(o->SendMessage("Add", 3), 1);
  EXPECT_EQ(o->SendMessage("Add", 2.9f), 1);
  EXPECT_EQ(o->SendMessage("Add"), 1);
  // 3, then 2.9 cut to 2, then 0 for the missing argument make 5.
  EXPECT_EQ(c->total, 5);
  // Text is not turned into a number: the call is refused with a logged line, and 0 comes back
  // because no method took the message. An unknown name below gives 0 as well.
  EXPECT_EQ(o->SendMessage("Add", std::string("x")), 0);
  EXPECT_TRUE(log.Contains("Counter.Add: the method takes an integer"));
  EXPECT_EQ(o->SendMessage("Missing"), 0);
  o->SendMessage("Name", std::string("goblin"));
  EXPECT_EQ(c->name, "goblin");
}

}  // namespace
}  // namespace lk::test
