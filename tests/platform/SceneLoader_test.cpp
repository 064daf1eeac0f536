// Building scenes from data files: every kind of field value, prefab copies with overrides and nested
// prefabs, templates, the error lines of bad data, and building in bounded steps.
#include "platform/SceneLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/TypeRegistry.h"
#include "tests/platform/SceneOutline.h"

namespace lk {
namespace {

// Checks the scene loader by building JSON scenes and comparing the resulting objects with exact
// expected values. Two component types serve as the target of the data: one takes a value of each
// field kind, the other counts calls to a bound method. The fixture registers both with the engine
// before a build starts. Each test then begins a build, runs it whole or in steps, looks at its
// errors and takes the roots. One loader, with its prefabs and templates, is shared by all builds
// within a test, so later builds may meet templates made by earlier ones.
struct Marker : Component {
  int id = 0;
  // Not described to the type registry below, so it changes only through Hit and starts from 0 in
  // each new object. That is what lets a test read off the argument of a binding.
  int hits = 0;
  void Hit(int n) { hits += n; }
  static void Describe(TypeBuilder<Marker>& b) { b.Field("id", &Marker::id).Method("Hit", &Marker::Hit); }
};

// One field of every kind a designer can set.
struct Everything : Component {
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  std::string label;
  glm::vec2 offset{0.0f};
  glm::vec3 point{0.0f};
  glm::vec4 tint{1.0f};
  glm::vec4 tint2{1.0f};
  Ref<Object> target;
  Ref<Object> owner;
  // Typed reference: the data names an object, and the loader has to find a Marker on it. An
  // object without one is the err_component_ref case.
  Ref<Marker> marker;
  std::vector<Ref<Object>> targets;
  // Holds the target and also the argument, since the tests call Invoke with nothing passed in.
  MethodBinding onClick;

  static void Describe(TypeBuilder<Everything>& b) {
    // The strings are the keys that the scene files use and that error lines show after the type
    // name, as in Everything.speed. Renaming one breaks both the data and the expected messages.
    b.Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("flag", &Everything::flag)
        .Field("label", &Everything::label)
        .Field("offset", &Everything::offset)
        .Field("point", &Everything::point)
        .Field("tint", &Everything::tint)
        .Field("tint2", &Everything::tint2)
        .Field("target", &Everything::target)
        .Field("owner", &Everything::owner)
        .Field("marker", &Everything::marker)
        .Field("targets", &Everything::targets)
        .Field("onClick", &Everything::onClick);
  }
};

// Compares component by component: each of them must differ by less than 1e-4, so one bad axis is
// enough to fail.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
bool Near(const glm::vec4& a, const glm::vec4& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class SceneLoaderTest : public ::testing::Test {
 protected:
  // Types are registered under the names the data files use in "type". This has to happen before a
  // build, because a name that is not registered is reported as an unknown component type.
  SceneLoaderTest() : engine_(log_), loader_(engine_, files_, LANEKEEP_FIXTURES_DIR) {
    engine_.Types().Register<Everything>("Everything");
    engine_.Types().Register<Marker>("Marker");
  }

  // The first argument is the path that is opened, the second the name that error lines begin
  // with. Keeping them apart makes the expected messages independent of where the fixtures
  // directory lies.
  std::unique_ptr<SceneBuild> Begin(const std::string& scene) {
    return loader_.Begin(std::filesystem::path(LANEKEEP_FIXTURES_DIR) / "scenes" / (scene + ".json"),
                         "scenes/" + scene + ".json");
  }

  // Builds a fixture scene at once; fails the test on any error.
  std::vector<std::shared_ptr<Object>> Build(const std::string& scene) {
    // The checks here are EXPECTs, so a failed build still returns, with no roots. Callers
    // therefore assert on the size or on the pointers before using them. The returned vector
    // shares ownership of the roots, so keep it alive while raw pointers into the scene are in
    // use.
    auto build = Begin(scene);
    build->BuildAll();
    EXPECT_TRUE(build->Finished());
    EXPECT_FALSE(build->Failed()) << ::testing::PrintToString(build->Errors());
    return build->TakeRoots();
  }

  // Looks at top-level objects only and gives the first with that name, or null if there is none.
  // The pointer does not own the object.
  static Object* Root(const std::vector<std::shared_ptr<Object>>& roots, const std::string& name) {
    for (const auto& root : roots) {
      if (root->Name() == name) return root.get();
    }
    return nullptr;
  }

  // The order of these members matters: they are constructed from top to bottom, the engine takes
  // the log, and the loader takes the engine and the file layer. Destruction runs the other way,
  // so the loader goes before what it was given.
  Log log_;
  NativeFileLayer files_;
  Engine engine_;
  SceneLoader loader_;
};

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKindIncludingForwardReferences) {
  auto roots = Build("fields");
  ASSERT_EQ(roots.size(), 2u);
  Object& holder = *roots[0];
  Object& later = *roots[1];
  Object* inner = later.Find("Inner");
  ASSERT_NE(inner, nullptr);
  auto* e = holder.GetComponent<Everything>();
  ASSERT_NE(e, nullptr);

  EXPECT_EQ(e->count, -7);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->label, "hello");
  EXPECT_EQ(e->offset, glm::vec2(0.5f, -1.0f));
  EXPECT_EQ(e->point, glm::vec3(1, 2, 3));
  // 128/255 is about 0.50196, so a tolerance of 1e-4 still tells this alpha from a plain 0.5.
  EXPECT_TRUE(Near(e->tint, {1, 0, 0, 128.0f / 255.0f}));
  EXPECT_TRUE(Near(e->tint2, {0, 0.5f, 1, 1}));
  // Written before the objects they name exist in the file.
  EXPECT_EQ(e->target.Get(), inner);
  EXPECT_EQ(e->marker.Get(), inner->GetComponent<Marker>());
  ASSERT_EQ(e->targets.size(), 3u);
  EXPECT_EQ(e->targets[0].Get(), &later);
  // An empty entry keeps its place in the list: the size stays 3 and the entry after it does not
  // move up.
  EXPECT_EQ(e->targets[1].Get(), nullptr);
  EXPECT_EQ(e->targets[2].Get(), inner);
  EXPECT_EQ(e->onClick.target.Get(), inner);
  // The result is 1 while hits goes from 0 to 3, so the result is not the argument. The 3 was
  // stored in the binding by the data.
  EXPECT_EQ(e->onClick.Invoke(), 1);
  EXPECT_EQ(inner->GetComponent<Marker>()->hits, 3);

  EXPECT_EQ(holder.Tag(), "holder");
  EXPECT_TRUE(Near(holder.GetTransform().LocalPosition(), {1, 2, 0}));
  EXPECT_TRUE(Near(holder.GetTransform().LocalEulerAngles(), {0, 0, 90}));
  EXPECT_TRUE(Near(holder.GetTransform().LocalScale(), {2, 3, 1}));
  EXPECT_FALSE(later.ActiveSelf());
  EXPECT_TRUE(Near(later.GetTransform().LocalPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(later.GetTransform().LocalEulerAngles(), {10, 20, 30}));
  EXPECT_TRUE(Near(later.GetTransform().LocalScale(), {1, 2, 3}));
  EXPECT_EQ(inner->GetComponent<Marker>()->id, 5);
  // The Marker is disabled, yet the binding above reached it: Invoke does not depend on the
  // component being enabled.
  EXPECT_FALSE(inner->GetComponent<Marker>()->Enabled());
  // Built detached: no scene, no lifecycle.
  EXPECT_EQ(holder.GetScene(), nullptr);
  EXPECT_TRUE(engine_.Scenes().empty());
}

TEST_F(SceneLoaderTest, PrefabCopiesTakeOverridesAndExtraChildrenAndKeepTheirReferencesInside) {
  auto roots = Build("prefabs");
  // Two goblins, the spawner and the squad. The templates that the spawner refers to are not among
  // the roots.
  ASSERT_EQ(roots.size(), 4u);
  Object* one = Root(roots, "Goblin (1)");
  Object* two = Root(roots, "Goblin (2)");
  Object* spawner = Root(roots, "Spawner");
  ASSERT_TRUE(one && two && spawner);

  // The first copy as the prefab made it: its references point inside itself.
  auto* e1 = one->GetComponent<Everything>();
  EXPECT_FLOAT_EQ(e1->speed, 0.5f);
  EXPECT_EQ(one->Tag(), "enemy");
  EXPECT_TRUE(Near(one->GetTransform().LocalPosition(), {1, 0, 0}));
  EXPECT_EQ(e1->target.Get(), one->Find("Body/Bar"));
  EXPECT_EQ(e1->owner.Get(), one);
  EXPECT_EQ(e1->marker.Get(), one->Find("Body")->GetComponent<Marker>());
  ASSERT_EQ(e1->targets.size(), 2u);
  EXPECT_EQ(e1->targets[0].Get(), one->Find("Body"));
  EXPECT_EQ(e1->targets[1].Get(), one->Find("Body/Bar"));
  EXPECT_EQ(e1->onClick.Invoke(), 1);
  // The call landed on the Marker of this copy's own Body, which shows that a binding's target is
  // moved into the copy just as plain references are.
  EXPECT_EQ(one->Find("Body")->GetComponent<Marker>()->hits, 1);

  // The second copy: the instance's own values, overrides (scene paths from the scene), an extra child.
  auto* e2 = two->GetComponent<Everything>();
  EXPECT_FALSE(two->ActiveSelf());
  EXPECT_EQ(two->Tag(), "boss");
  EXPECT_TRUE(Near(two->GetTransform().LocalEulerAngles(), {0, 0, 90}));
  EXPECT_FLOAT_EQ(e2->speed, 0.9f);
  EXPECT_EQ(e2->target.Get(), one);
  // An override can clear a reference: the first copy shows that the prefab sets this one.
  EXPECT_EQ(e2->marker.Get(), nullptr);
  // An overridden list replaces the prefab's list and is not merged with it: two entries in the
  // first copy, one here.
  ASSERT_EQ(e2->targets.size(), 1u);
  EXPECT_EQ(e2->targets[0].Get(), spawner);
  // Not overridden, so it still follows the prefab and means this copy, although its neighbours
  // now point out into the scene.
  EXPECT_EQ(e2->owner.Get(), two);
  Object* bar = two->Find("Body/Bar");
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_TRUE(Near(bar->GetTransform().LocalPosition(), {0, 1, 0}));
  EXPECT_EQ(bar->GetComponent<Marker>()->id, 7);
  // Only Bar's Marker was overridden, to 7. The one on Body, its parent, keeps the value 1.
  EXPECT_EQ(two->Find("Body")->GetComponent<Marker>()->id, 1);
  // Body from the prefab plus the extra child, which comes after the prefab's own children, at
  // index 1.
  ASSERT_EQ(two->ChildCount(), 2u);
  EXPECT_EQ(two->Child(1)->Name(), "Hat");
  EXPECT_EQ(two->Child(1)->GetComponent<Marker>()->id, 9);
  // The override changed this copy only.
  EXPECT_TRUE(one->Find("Body/Bar")->ActiveSelf());
  EXPECT_EQ(one->Find("Body/Bar")->GetComponent<Marker>()->id, 2);

  // A prefab inside a prefab: the outer prefab's overrides resolve inside the outer copy.
  Object* squad = Root(roots, "Squad");
  ASSERT_NE(squad, nullptr);
  Object* leader = squad->Find("Leader");
  Object* follower = squad->Find("Follower");
  ASSERT_TRUE(leader && follower);
  // The outer prefab can point at an object that exists only once the nested copy has been built.
  EXPECT_EQ(squad->GetComponent<Everything>()->target.Get(), squad->Find("Leader/Body"));
  EXPECT_EQ(squad->GetComponent<Everything>()->owner.Get(), squad);
  EXPECT_FLOAT_EQ(leader->GetComponent<Everything>()->speed, 2.0f);
  EXPECT_EQ(leader->GetComponent<Everything>()->target.Get(), follower);
  // Only target was overridden on the leader. Its owner still resolves within the inner copy and
  // does not become the squad.
  EXPECT_EQ(leader->GetComponent<Everything>()->owner.Get(), leader);
  // Leader and follower both contain Body/Bar. The follower must find its own, so each nested copy
  // resolves its paths from its own root.
  EXPECT_EQ(follower->GetComponent<Everything>()->target.Get(), follower->Find("Body/Bar"));
  EXPECT_FLOAT_EQ(follower->GetComponent<Everything>()->speed, 0.5f);
}

TEST_F(SceneLoaderTest, TemplatesAreBuiltOnceDetachedAndPointInsideThemselves) {
  auto roots = Build("prefabs");
  auto* spawner = Root(roots, "Spawner")->GetComponent<Everything>();
  Object* goblin = spawner->target.Get();
  ASSERT_NE(goblin, nullptr);
  // The same pointer, not an equal copy: the field refers directly to the template that the loader
  // keeps.
  EXPECT_EQ(goblin, loader_.Prefabs().FindTemplate("Goblin"));
  EXPECT_EQ(goblin->GetScene(), nullptr);
  EXPECT_EQ(goblin->Parent(), nullptr);
  EXPECT_EQ(goblin->GetComponent<Everything>()->target.Get(), goblin->Find("Body/Bar"));
  ASSERT_EQ(spawner->targets.size(), 2u);
  EXPECT_EQ(spawner->targets[0].Get(), goblin);
  Object* squad = spawner->targets[1].Get();
  ASSERT_NE(squad, nullptr);
  EXPECT_EQ(squad->GetComponent<Everything>()->target.Get(), squad->Find("Leader/Body"));

  // A second build gets the same templates; the copies it makes are new.
  auto again = Build("prefabs");
  EXPECT_EQ(Root(again, "Spawner")->GetComponent<Everything>()->target.Get(), goblin);
  // Comparing addresses means something only because the first build's roots are still held. Had
  // they been freed, a new object could have received the same address.
  EXPECT_NE(Root(again, "Goblin (1)"), Root(roots, "Goblin (1)"));

  // A copy made from the template by a script points inside the copy too.
  Scene& scene = engine_.CreateScene("Play");
  // This copy is made by the engine and not by the loader, so the references are carried over from
  // live objects and not from paths in a file.
  Object* copy = engine_.Instantiate(*goblin, scene);
  EXPECT_EQ(copy->GetComponent<Everything>()->target.Get(), copy->Find("Body/Bar"));
}

TEST_F(SceneLoaderTest, TemplateMayNameItselfAndAFailedTemplateTakesItsHelpersWithIt) {
  // A splitter's copies make more splitters: the template's field names the template itself.
  auto roots = Build("self_template");
  Object* splitter = loader_.Prefabs().FindTemplate("Splitter");
  ASSERT_NE(splitter, nullptr);
  EXPECT_EQ(roots.front()->GetComponent<Everything>()->target.Get(), splitter);
  // The reference leads back to the same object, so resolving it must not start a second build of
  // the template that is still being built.
  EXPECT_EQ(splitter->GetComponent<Everything>()->target.Get(), splitter);

  // PairB builds fine while PairA, which it names, fails: neither is kept, so no template is left
  // pointing at a template that does not exist.
  auto build = Begin("err_template_pair");
  build->BuildAll();
  ASSERT_TRUE(build->Failed());
  // Two lines are expected, but only the first is pinned: the cause, reported against the prefab's
  // own file.
  EXPECT_EQ(build->Errors().size(), 2u) << ::testing::PrintToString(build->Errors());
  EXPECT_EQ(build->Errors().front(),
            "prefabs/PairA.json: /PairA: Everything.count: expected a whole number (32-bit)");
  EXPECT_EQ(loader_.Prefabs().FindTemplate("PairA"), nullptr);
  EXPECT_EQ(loader_.Prefabs().FindTemplate("PairB"), nullptr);
}

struct ErrorCase {
  std::string scene;
  // Each line the build must report: the start of the line (file, object path, field) and a part of the
  // message.
  std::vector<std::pair<std::string, std::string>> lines;
};

TEST_F(SceneLoaderTest, BadDataIsReportedWithFileObjectPathAndField) {
  // Expected lines are compared by position, so their order counts: in err_top_level the unknown
  // key comes before the missing one. Parse errors end their prefix just before the column number,
  // which leaves the exact column open.
  const std::vector<ErrorCase> cases = {
      {"err_bad_json", {{"scenes/err_bad_json.json: parse error at line 2, column ", "syntax error"}}},
      {"err_field_value",
       {{"scenes/err_field_value.json: /Enemies/Wave1/Goblin1: Everything.speed: ", "expected a number"}}},
      {"err_unknown_key", {{"scenes/err_unknown_key.json: /A: posiiton: ", "unknown key"}}},
      {"err_unknown_type",
       {{"scenes/err_unknown_type.json: /A: components[0]: ", "unknown component type \"Spirte\""}}},
      {"err_unknown_field", {{"scenes/err_unknown_field.json: /A: Everything.sped: ", "unknown field"}}},
      {"err_unresolved_ref",
       {{"scenes/err_unresolved_ref.json: /A/B: Everything.target: ", "no object at \"/Nowhere/X\""}}},
      {"err_component_ref",
       {{"scenes/err_component_ref.json: /A: Everything.marker: \"/B\": ",
         "no component of the field's type"}}},
      {"err_missing_prefab",
       {{"scenes/err_missing_prefab.json: /G: prefab: ", "no prefab named \"Goblin9\""}}},
      {"err_prefab_cycle",
       {{"prefabs/CycleB.json: /CycleB/Back: prefab: ", "prefab cycle: CycleA -> CycleB -> CycleA"}}},
      {"err_prefab_name",
       {{"scenes/err_prefab_name.json: /G: prefab: ", "\"../secret\" is not a plain prefab name"}}},
      {"err_broken_prefab", {{"prefabs/BrokenPrefab.json: parse error at line 2, column ", "syntax error"}}},
      // Two copies of one broken prefab: the problem shows once.
      {"err_prefab_field", {{"prefabs/BadField.json: /BadField: Everything.speed: ", "expected a number"}}},
      {"err_vector", {{"scenes/err_vector.json: /A: position: ", "expected [x, y] or [x, y, z]"}}},
      {"err_colour", {{"scenes/err_colour.json: /A: Everything.tint: ", "expected a colour"}}},
      {"err_method",
       {{"scenes/err_method.json: /A: Everything.onClick: \"/B\": ",
         "no component of the target has a method"}}},
      {"err_override_path",
       {{"scenes/err_override_path.json: /G: overrides: \"Body/Nope\": ", "no such object in the copy"}}},
      {"err_override_type",
       {{"scenes/err_override_type.json: /G: Marker: ", "the object has no Marker component"}}},
      {"err_no_name", {{"scenes/err_no_name.json: /<unnamed>: name: ", "missing"}}},
      {"err_top_level",
       {{"scenes/err_top_level.json: objectz: ", "unknown key"},
        {"scenes/err_top_level.json: objects: ", "missing"}}},
      {"err_template_absolute",
       {{"prefabs/AbsRef.json: /AbsRef: Everything.target: \"/Spawner\": ", "a template belongs to no scene"},
        {"scenes/err_template_absolute.json: /Spawner: Everything.target: ", "could not be built"}}},
      {"err_parent_path",
       {{"scenes/err_parent_path.json: /A: Everything.target: \"../X\": ", "not supported"}}},
      {"err_int_range", {{"scenes/err_int_range.json: /A: Everything.count: ", "expected a whole number"}}},
  };
  // All cases run on the same loader, so whatever a refused build leaves behind must not add to or
  // hide the errors of the next.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.scene);
    auto build = Begin(c.scene);
    build->BuildAll();
    EXPECT_TRUE(build->Failed());
    EXPECT_TRUE(build->TakeRoots().empty());
    const auto& errors = build->Errors();
    // Guards the indexing below. As an ASSERT it leaves the whole test, so the cases after a wrong
    // count are not run.
    ASSERT_EQ(errors.size(), c.lines.size()) << ::testing::PrintToString(errors);
    for (std::size_t i = 0; i < errors.size(); ++i) {
      // Searching backwards from position 0 can match only at the very start, so this means
      // "begins with". A line that has the prefix further along gives npos and fails.
      EXPECT_EQ(errors[i].rfind(c.lines[i].first, 0), 0u) << errors[i];
      EXPECT_NE(errors[i].find(c.lines[i].second), std::string::npos) << errors[i];
    }
  }
  // Nothing of a refused build reached the engine; a good scene still builds.
  EXPECT_TRUE(engine_.Scenes().empty());
  EXPECT_EQ(Build("fields").size(), 2u);
}

TEST_F(SceneLoaderTest, BindingWithoutTargetCallsItsOwnObject) {
  auto roots = Build("binding_self");
  ASSERT_EQ(roots.size(), 1u);
  auto* e = roots[0]->GetComponent<Everything>();
  // The data leaves the target out, and the loader fills in the object that holds the component,
  // so the reference is not null after loading.
  EXPECT_EQ(e->onClick.target.Get(), roots[0].get());
  EXPECT_EQ(e->onClick.Invoke(), 1);
  // One call adding 2, the argument stored in the binding.
  EXPECT_EQ(roots[0]->GetComponent<Marker>()->hits, 2);
}

TEST_F(SceneLoaderTest, MissingFileIsAnErrorNotACrash) {
  // The path and the shown name differ on purpose: the message must carry the second. Its ending
  // is the system's own wording for a missing file, so the exact comparison depends on the
  // platform.
  auto build = loader_.Begin("/nonexistent/nowhere.json", "scenes/nowhere.json");
  build->BuildAll();
  ASSERT_TRUE(build->Failed());
  ASSERT_EQ(build->Errors().size(), 1u);
  EXPECT_EQ(build->Errors()[0], "scenes/nowhere.json: cannot be read: No such file or directory");
}

using test::SceneOutline;

TEST_F(SceneLoaderTest, StepsBuildABoundedNumberOfObjectsAndEndWithTheSameScene) {
  auto whole = Build("prefabs");

  auto build = Begin("prefabs");
  EXPECT_FLOAT_EQ(build->Fraction(), 0.0f);
  std::vector<int> built;
  while (!build->Finished()) {
    build->Step(4);
    built.push_back(build->Built());
  }
  ASSERT_FALSE(build->Failed()) << ::testing::PrintToString(build->Errors());
  // 15 objects: the two goblins (3 + 4 with the extra child), the squad (7) and the spawner.
  EXPECT_EQ(build->Total(), 15);
  // Each step builds exactly 4 objects until only 3 are left: 4, 8, 12, 15. The squad alone has 7,
  // so a step must be able to stop inside a prefab copy and go on from there.
  EXPECT_EQ(built, (std::vector<int>{4, 8, 12, 15}));
  EXPECT_FLOAT_EQ(build->Fraction(), 1.0f);
  // The two builds made different objects, so their outlines are compared and not their pointers.
  EXPECT_EQ(SceneOutline(build->TakeRoots()), SceneOutline(whole));
}

TEST_F(SceneLoaderTest, AnyStepSizeBuildsTheSameSceneWhileTheFileIsLetGoOfRootByRoot) {
  // A build lets go of the file's nodes of the roots it has finished as it goes: forward references
  // between roots, prefab copies with overrides and extra children come out as in one step.
  for (const char* scene : {"fields", "prefabs"}) {
    // Only the text is kept. The roots that Build returns are gone at the end of this statement.
    const std::string whole = SceneOutline(Build(scene));
    // For the 15 objects of "prefabs", 3 divides evenly, 2 and 7 leave a last step of one object
    // (7 + 7 + 1), and 1 pauses after every object.
    for (const int perStep : {1, 2, 3, 7}) {
      auto build = Begin(scene);
      while (!build->Finished())
        build->Step(perStep);
      ASSERT_FALSE(build->Failed()) << scene << ": " << ::testing::PrintToString(build->Errors());
      EXPECT_EQ(SceneOutline(build->TakeRoots()), whole) << scene << ", " << perStep << " a step";
    }
  }
}

}  // namespace
}  // namespace lk
